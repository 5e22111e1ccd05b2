#pragma once

#include "mvcs/services/IDataBaseService.h"
#include "platform/mvcs/Command.h"
#include "platform/mvcs/Injector.h"

// Base of the load commands: each calls one operation of the database service, which takes its
// inputs from the model and answers on the bus later.
class DataBaseCommand : public platform::Command
{
public:
    explicit DataBaseCommand(platform::Injector &injector)
        : databaseService(injector.getInstance<IDataBaseService>())
    {}

protected:
    IDataBaseService *databaseService = nullptr;
};
