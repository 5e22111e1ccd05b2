#pragma once

#include "mvcs/mediators/views/AboutInnerMediator.h"

// Mediator of AboutCredits.
class CreditsMediator : public AboutInnerMediator
{
    Q_OBJECT
public:
    using AboutInnerMediator::AboutInnerMediator;
};
