/*
 * Hands the answer's states to the relay model; an absent event gives an empty QVariant.
 */
#pragma once

#include "mvcs/commands/update/UpdateDataBaseCommands.h"

class UpdateStatesCommand : public UpdateDataBaseCommands
{
public:
    using UpdateDataBaseCommands::UpdateDataBaseCommands;

    void execute() override
    {
        if (databaseModel)
            databaseModel->states(result());
    }
};
