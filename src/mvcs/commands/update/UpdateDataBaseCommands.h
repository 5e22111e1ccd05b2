#pragma once

#include "mvcs/events/SornaliaQueryEvent.h"
#include "mvcs/models/DataBaseModel.h"
#include "platform/mvcs/Command.h"
#include "platform/mvcs/Injector.h"

// Base of the update commands: each puts the answer of the query event that started it into one
// setter of the relay model, which announces it.
class UpdateDataBaseCommands : public platform::Command
{
public:
    explicit UpdateDataBaseCommands(platform::Injector &injector)
        : databaseModel(injector.getInstance<DataBaseModel>())
    {}

protected:
    // The answer that started the command; null only if it was mapped to another class of event.
    const SornaliaQueryEvent *queryEvent() const { return eventAs<SornaliaQueryEvent>(); }
    QVariant result() const { return queryEvent() ? queryEvent()->result() : QVariant(); }

    DataBaseModel *databaseModel = nullptr;
};
