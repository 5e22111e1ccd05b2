#pragma once

#include "ui/views/innerViews/AboutInnerBase.h"

// Inner about page (credits).
class AboutCredits : public AboutInnerBase
{
    Q_OBJECT
public:
    using AboutInnerBase::AboutInnerBase;
};
