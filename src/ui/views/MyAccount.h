#pragma once

#include "ui/views/RegisterForm.h"

// The signed-in user's profile.
class MyAccount : public RegisterForm
{
    Q_OBJECT
public:
    using RegisterForm::RegisterForm;
};
