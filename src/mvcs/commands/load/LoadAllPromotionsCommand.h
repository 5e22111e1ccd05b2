/*
 * Asks the database service to load all promotions; does nothing when the service is null.
 */
#pragma once

#include "mvcs/commands/load/DataBaseCommand.h"

class LoadAllPromotionsCommand : public DataBaseCommand
{
public:
    using DataBaseCommand::DataBaseCommand;

    void execute() override
    {
        if (databaseService)
            databaseService->loadAllPromotions();
    }
};
