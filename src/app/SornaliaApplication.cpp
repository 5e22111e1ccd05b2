/*
 * Catches exceptions that escape event delivery, turns them into a GlobalError, logs it and passes
 * it to one process-wide handler. notify() does the catching; reportUncaughtError() logs and
 * forwards, and can also be called directly.
 */
#include "app/SornaliaApplication.h"

#include <QLoggingCategory>

#include <exception>
#include <system_error>

namespace {
Q_LOGGING_CATEGORY(lcErrors, "sornalia.errors")

SornaliaApplication::ErrorHandler &handler()
{
    // Built at first use, so a handler can be set before the application object exists.
    static SornaliaApplication::ErrorHandler h;
    return h;
}
} // namespace

SornaliaApplication::SornaliaApplication(int &argc, char **argv) : QApplication(argc, argv) {}

SornaliaApplication::~SornaliaApplication() = default;

void SornaliaApplication::setUncaughtErrorHandler(ErrorHandler h)
{
    handler() = std::move(h);
}

void SornaliaApplication::reportUncaughtError(const Sornalia::GlobalError &error)
{
    qCCritical(lcErrors).noquote() << "uncaught error" << error.errorID << error.text;
    // A handler that fails in turn must not take the application down with it.
    try {
        if (handler())
            handler()(error);
    } catch (...) {
        qCCritical(lcErrors) << "the error handler failed";
    }
}

bool SornaliaApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::system_error &e) {
        // system_error derives from std::exception, so it must be caught first or its code would
        // be reported as 0.
        reportUncaughtError({e.code().value(), QString::fromLocal8Bit(e.what())});
    } catch (const std::exception &e) {
        reportUncaughtError({0, QString::fromLocal8Bit(e.what())});
    } catch (...) {
        reportUncaughtError({0, QStringLiteral("unknown error")});
    }
    // The event counts as not handled, and the loop carries on.
    return false;
}
