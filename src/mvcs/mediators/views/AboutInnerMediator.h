#pragma once

#include "mvcs/mediators/views/base/SornaliaMediator.h"

// Mediator of an inner about page that is neither of the two known ones, and base of theirs.
class AboutInnerMediator : public SornaliaMediator
{
    Q_OBJECT
public:
    using SornaliaMediator::SornaliaMediator;
};
