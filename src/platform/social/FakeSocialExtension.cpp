/*
 * Writes each request into one log in call order and does nothing more: no request changes the
 * authentication state or raises a signal. Queries stay out of that log.
 */
#include "platform/social/FakeSocialExtension.h"

namespace platform {

void FakeSocialExtension::record(const QString &name, const QVariantList &args)
{
    m_calls.push_back({name, args});
}

void FakeSocialExtension::init(const QString &appKey, const QString &second)
{
    record(QStringLiteral("init"), {appKey, second});
}

void FakeSocialExtension::authenticate(const std::optional<QString> &permissions)
{
    // The invalid QVariant lets a test tell "no permissions given" from an empty text.
    record(QStringLiteral("authenticate"), {permissions ? QVariant(*permissions) : QVariant()});
}

bool FakeSocialExtension::isAuthenticated() const
{
    ++m_authQueries;
    return m_authenticated;
}

void FakeSocialExtension::requestReadPermissions(const QString &permissions)
{
    record(QStringLiteral("requestReadPermissions"), {permissions});
}

void FakeSocialExtension::requestProfile()
{
    record(QStringLiteral("requestProfile"));
}

void FakeSocialExtension::openFeedDialog(const FeedDialogParams &params)
{
    // The log entry carries no arguments; the nth such entry matches the nth element of m_feeds,
    // which is why clearCalls() empties both.
    record(QStringLiteral("openFeedDialog"));
    m_feeds.push_back(params);
}

void FakeSocialExtension::logout()
{
    record(QStringLiteral("logout"));
}

void FakeSocialExtension::openComposer(const QString &message, const QImage &picture)
{
    // Only the picture's presence is logged: "Hi" with a null image gives {"Hi", false}.
    record(QStringLiteral("openComposer"), {message, !picture.isNull()});
    m_picture = picture;
}

QStringList FakeSocialExtension::callNames() const
{
    QStringList names;
    for (const Call &call : m_calls)
        names << call.name;
    return names;
}

void FakeSocialExtension::clearCalls()
{
    m_calls.clear();
    m_feeds.clear();
    m_authQueries = 0;
}

} // namespace platform
