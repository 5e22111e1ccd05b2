#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

// The signed-in user. The password travels with the record in memory only; the store keeps it in
// the credential store, and nothing prints a User.
class User
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString idFB MEMBER idFB)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString password MEMBER password)
    Q_PROPERTY(QString genere MEMBER genere)
    Q_PROPERTY(QString device MEMBER device)
    Q_PROPERTY(QString language MEMBER language)
    Q_PROPERTY(int country READ country WRITE setCountry)
    Q_PROPERTY(QString countryName MEMBER countryName)
    Q_PROPERTY(int state MEMBER state)
    Q_PROPERTY(QString stateName MEMBER stateName)
    Q_PROPERTY(int city READ city WRITE setCity)
    Q_PROPERTY(QString cityName MEMBER cityName)
    Q_PROPERTY(bool sendEmail MEMBER sendEmail)
    Q_PROPERTY(bool enablePush MEMBER enablePush)
    Q_PROPERTY(bool hiddeBackButton MEMBER hiddeBackButton)
    Q_PROPERTY(QDateTime birthDate MEMBER birthDate)

public:
    // Type name under which the key-value store keeps the record.
    static inline const QString TYPE_NAME = QStringLiteral("com.mvcs.vos.User");

    User();

    QString id;
    QString idFB;
    QString name;
    QString email;
    QString password;
    QString genere = QStringLiteral("m");
    QString device;
    QString language = QStringLiteral("esp");

    // A country of 0 (an unset value from older records) reads as 1 and is fixed to 1 on the way.
    int country() const;
    void setCountry(int value) { m_country = value; }

    QString countryName;
    int state = -1;
    QString stateName;

    // Likewise a city of 0 reads as 822; -1 (no city chosen) stays as it is.
    int city() const;
    void setCity(int value) { m_city = value; }

    QString cityName;
    bool sendEmail = true;
    bool enablePush = true;
    bool hiddeBackButton = false;
    QDateTime birthDate;

    friend bool operator==(const User &, const User &) = default;

private:
    mutable int m_country = 1;
    mutable int m_city = -1;
};
