#pragma once

#include "ui/views/RegisterForm.h"

// The registration of a new account.
class Register : public RegisterForm
{
    Q_OBJECT
public:
    using RegisterForm::RegisterForm;
};
