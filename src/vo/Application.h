#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

// The application's own record: its version and the database it runs on.
struct Application
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString version MEMBER version)
    Q_PROPERTY(QString versionDatabase MEMBER versionDatabase)
    Q_PROPERTY(QString session MEMBER session)
    Q_PROPERTY(QDateTime dateDatabase MEMBER dateDatabase)

public:
    // Type name under which the key-value store keeps the record.
    static inline const QString TYPE_NAME = QStringLiteral("com.vo.Application");

    Application();

    QString id;
    QString version;
    QString versionDatabase;
    QString session;
    QDateTime dateDatabase;

    friend bool operator==(const Application &, const Application &) = default;
};
