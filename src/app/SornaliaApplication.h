#pragma once

#include "app/Sornalia.h"

#include <QApplication>

#include <functional>

// The process's application: every event passes through notify(), which is the last resort for an
// error that no handler caught. Such an error goes to the handler the application object installs
// (Sornalia::onGlobalError), and the event loop goes on.
class SornaliaApplication : public QApplication
{
    Q_OBJECT
public:
    using ErrorHandler = std::function<void(const Sornalia::GlobalError &)>;

    SornaliaApplication(int &argc, char **argv);
    ~SornaliaApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // Replaces the handler; an empty one only logs.
    static void setUncaughtErrorHandler(ErrorHandler handler);
    // Hands an error to the handler as notify() does.
    static void reportUncaughtError(const Sornalia::GlobalError &error);
};
