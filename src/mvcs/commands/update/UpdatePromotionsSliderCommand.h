/*
 * Hands the answer's slider promotions to the relay model, separately from the model's other
 * results.
 */
#pragma once

#include "mvcs/commands/update/UpdateDataBaseCommands.h"

class UpdatePromotionsSliderCommand : public UpdateDataBaseCommands
{
public:
    using UpdateDataBaseCommands::UpdateDataBaseCommands;

    void execute() override
    {
        if (databaseModel)
            databaseModel->promotionsSlider(result());
    }
};
