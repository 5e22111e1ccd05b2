/*
 * Hands the answer's cities to the relay model; an absent event gives an empty QVariant.
 */
#pragma once

#include "mvcs/commands/update/UpdateDataBaseCommands.h"

class UpdateCitiesCommand : public UpdateDataBaseCommands
{
public:
    using UpdateDataBaseCommands::UpdateDataBaseCommands;

    void execute() override
    {
        if (databaseModel)
            databaseModel->cities(result());
    }
};
