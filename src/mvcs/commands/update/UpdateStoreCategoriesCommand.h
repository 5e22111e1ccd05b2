/*
 * Hands the answer's store categories to the relay model; an absent event gives an empty QVariant.
 */
#pragma once

#include "mvcs/commands/update/UpdateDataBaseCommands.h"

class UpdateStoreCategoriesCommand : public UpdateDataBaseCommands
{
public:
    using UpdateDataBaseCommands::UpdateDataBaseCommands;

    void execute() override
    {
        if (databaseModel)
            databaseModel->storeCategories(result());
    }
};
