#pragma once

#include <QObject>
#include <QPointer>

#include <utility>

// An outcome delivered to a context object: it runs while the context lives and is dropped once
// the context has gone, as a connection to a context object is. For the callbacks of requests and
// other operations that may end after whatever asked for them.
template <typename Outcome>
auto whileAlive(QObject *context, Outcome outcome)
{
    return [context = QPointer<QObject>(context), outcome = std::move(outcome)](auto &&...args) {
        if (context)
            outcome(std::forward<decltype(args)>(args)...);
    };
}
