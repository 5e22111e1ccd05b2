#pragma once

#include "ui/views/innerViews/AboutInnerBase.h"

// Inner about page (legal text).
class AboutLegal : public AboutInnerBase
{
    Q_OBJECT
public:
    using AboutInnerBase::AboutInnerBase;
};
