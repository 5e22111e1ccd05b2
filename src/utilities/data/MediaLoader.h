#pragma once

#include "platform/mvcs/EventDispatcher.h"

#include <QImage>
#include <QPointer>
#include <QString>

class QNetworkReply;

// Loads and decodes one picture from a local file (a path or a file:// address), an embedded
// resource (":/...") or a web address (https, or http on loopback, redirects included), and
// announces the outcome with one event of its own, on a later turn of the event loop:
// AL_CARGAR_MEDIA when cargador_uld holds the decoded picture, AL_ERROR_MEDIA for every failure (no
// such file, a refused address or redirect, a redirect loop, an HTTP status other than 2xx, a body
// over MAX_BODY_BYTES or that is not a picture, a transfer that stalls past the time-out or runs past
// the deadline). A new load abandons the one still running, so only the last load is ever reported.
class MediaLoader : public platform::EventDispatcher
{
    Q_OBJECT
public:
    static inline const QString AL_CARGAR_MEDIA = QStringLiteral("AL_CARGAR_MEDIA");
    static inline const QString AL_ERROR_MEDIA = QStringLiteral("AL_ERROR_MEDIA");

    static constexpr int DEFAULT_TIMEOUT_MS = 30000;
    static constexpr int DEFAULT_DEADLINE_MS = 30000;
    // A body larger than this is refused rather than held in memory.
    static constexpr qint64 MAX_BODY_BYTES = 64 * 1024 * 1024;

    explicit MediaLoader(QObject *parent = nullptr);
    ~MediaLoader() override;

    void loadMediaFrom(const QString &address);

    // The picture of the last load: null until AL_CARGAR_MEDIA, and again when a load begins.
    QImage cargador_uld;

    // Longest time a web transfer may go without receiving data.
    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int ms);
    // Longest time a web transfer may take in all.
    void setDeadlineMs(int ms);

    bool isLoading() const { return m_loading; }

private:
    void startFile(const QString &path, quint64 load);
    void startWeb(const QUrl &url, quint64 load);
    void onReplyFinished(QNetworkReply *reply, quint64 load);
    void refuse(QNetworkReply *reply, const char *why);
    void finish(quint64 load, QImage image);
    void dropReply();

    QPointer<QNetworkReply> m_reply;
    quint64 m_load = 0;
    bool m_loading = false;
    int m_timeoutMs = DEFAULT_TIMEOUT_MS;
    int m_deadlineMs = DEFAULT_DEADLINE_MS;
};
