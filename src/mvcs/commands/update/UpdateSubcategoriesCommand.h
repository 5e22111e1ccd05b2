/*
 * Hands the answer's subcategories to the relay model; an absent event gives an empty QVariant.
 */
#pragma once

#include "mvcs/commands/update/UpdateDataBaseCommands.h"

class UpdateSubcategoriesCommand : public UpdateDataBaseCommands
{
public:
    using UpdateDataBaseCommands::UpdateDataBaseCommands;

    void execute() override
    {
        if (databaseModel)
            databaseModel->subCategories(result());
    }
};
