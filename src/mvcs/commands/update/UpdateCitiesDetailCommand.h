/*
 * Hands the answer's city details to the relay model; an absent event gives an empty QVariant.
 */
#pragma once

#include "mvcs/commands/update/UpdateDataBaseCommands.h"

class UpdateCitiesDetailCommand : public UpdateDataBaseCommands
{
public:
    using UpdateDataBaseCommands::UpdateDataBaseCommands;

    void execute() override
    {
        if (databaseModel)
            databaseModel->citiesDetail(result());
    }
};
