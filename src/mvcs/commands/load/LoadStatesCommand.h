/*
 * Asks the database service to load the states; does nothing when the service is null.
 */
#pragma once

#include "mvcs/commands/load/DataBaseCommand.h"

class LoadStatesCommand : public DataBaseCommand
{
public:
    using DataBaseCommand::DataBaseCommand;

    void execute() override
    {
        if (databaseService)
            databaseService->loadStates();
    }
};
