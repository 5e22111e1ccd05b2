#pragma once

#include "mvcs/mediators/views/AboutInnerMediator.h"

// Mediator of AboutLegal.
class LegalMediator : public AboutInnerMediator
{
    Q_OBJECT
public:
    using AboutInnerMediator::AboutInnerMediator;
};
