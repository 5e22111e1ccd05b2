/*
 * Asks the database service to load the favorite promotions; does nothing when the service is
 * null.
 */
#pragma once

#include "mvcs/commands/load/DataBaseCommand.h"

class LoadFavoritesPromotionsCommand : public DataBaseCommand
{
public:
    using DataBaseCommand::DataBaseCommand;

    void execute() override
    {
        if (databaseService)
            databaseService->loadFavoritesPromotions();
    }
};
