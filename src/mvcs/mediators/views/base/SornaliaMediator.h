#pragma once

#include "platform/mvcs/Mediator.h"

class SingletonSornalia;

// Base of every mediator of the application: the model is at hand from the start.
class SornaliaMediator : public platform::Mediator
{
    Q_OBJECT
public:
    SornaliaMediator();
    ~SornaliaMediator() override;

protected:
    SingletonSornalia *singleton = nullptr;
};
