/*
 * Hands the event's result to the database model's promotions, and does nothing when there is no
 * model.
 */
#pragma once

#include "mvcs/commands/update/UpdateDataBaseCommands.h"

class UpdatedPromtionsCommand : public UpdateDataBaseCommands
{
public:
    using UpdateDataBaseCommands::UpdateDataBaseCommands;

    void execute() override
    {
        if (databaseModel)
            databaseModel->promotions(result());
    }
};
