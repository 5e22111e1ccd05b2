#pragma once

#include "vo/DataValues.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QLoggingCategory>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

class QIODevice;

namespace platform {
class CredentialStore;
}

// The application's persistent key-value store: one named store, held in memory and written whole
// to <storage folder>/<name>.store.json on every write (atomically, through QSaveFile).
//
// Values are texts, Booleans, numbers, lists and records. Lists and plain records are kept in the
// form a later run reads them back in: records as QVariantMap (value objects are turned into maps
// of their fields on the way in), whole numbers as int, dates outside typed records as ISO text.
// Two record types are typed: User and Application are held as QSharedPointer<User> and
// QSharedPointer<Application>, and the store hands out that pointer itself, so a change made
// through it is the store's and reaches the disk with the next write of any key. Lists and other
// values are handed out as values: a changed list must be saved again.
//
// The user's password never goes into the file: every write puts it into the credential store
// (entry "UserPassword"), and opening fills it back into the stored user.
class SharedObjectManager
{
public:
    using CookieProperty = DataValues::CookieProperty;

    static inline const QString PASSWORD_ENTRY = QStringLiteral("UserPassword");

    // Opens the store (see open()). The credential store defaults to the application's keychain.
    SharedObjectManager(const QString &name, const QList<CookieProperty> &properties,
                        std::shared_ptr<platform::CredentialStore> credentials = {});
    ~SharedObjectManager();

    SharedObjectManager(const SharedObjectManager &) = delete;
    SharedObjectManager &operator=(const SharedObjectManager &) = delete;

    // Reads the store from disk the first time, then seeds every key of the defaults table that
    // holds no value, in table order, each as a save of a fresh default. A file that is no JSON
    // object is moved aside (kept, renamed "<file>.corrupt-<time>") and the store starts empty;
    // inside one, an entry that does not read (no key, a typed record that is no record or of the
    // wrong type) is left out and gets its default again, a field of the wrong kind in a typed
    // record keeps the field's default, and each is logged.
    void open();

    // Stores the value under the key and writes the whole store. A record type with its type name
    // registers that name first; a User or Application (pointer or value) is always kept typed.
    // A failed write is logged and leaves the previous file whole; the caller is not told.
    void save(const QString &key, const QVariant &value, QMetaType classReference = QMetaType(),
              const QString &aliasName = QString());

    // The value under the key; an invalid QVariant when the key is absent.
    QVariant getValueObject(const QString &key) const;

    // The typed record under the key, shared with the store; null when the key holds none of type T.
    template <typename T>
    QSharedPointer<T> record(const QString &key) const
    {
        const QVariant value = getValueObject(key);
        return value.canConvert<QSharedPointer<T>>() ? value.value<QSharedPointer<T>>() : QSharedPointer<T>();
    }

    // Appends item to the list under key unless an element's idField equals id (loosely: 12 and
    // "12" are equal); stores the list either way.
    void addItemOnPropertyArray(const QVariant &item, const QVariant &id, const QString &key,
                                const QString &idField);
    // Stores the list under key without the first element whose idField equals id.
    void removeItemOnPropertyArray(const QVariant &id, const QString &key, const QString &idField);
    // The field (a dotted path for nested records) of each element of the list, joined with ",".
    QString getStringValuesFromPropertyArray(const QString &key, const QString &field) const;

    // Erases every key, in memory and on disk, and the password entry of the credential store.
    void clear();

    // The file the store lives in.
    QString filePath() const;

    // Puts the bytes of the store file into the open (not yet committed) file and gives the count
    // written, -1 on failure; anything short of the whole leaves the previous file in place. Tests
    // hand in one that stops part-way; an empty one restores the plain write.
    using FileWriter = std::function<qint64(QIODevice &file, const QByteArray &bytes)>;
    static void setFileWriter(FileWriter writer);

    // The store's name and its defaults table.
    QString cookieName;
    QList<CookieProperty> cookieProperties;

private:
    // How one record type is written to and read from the file.
    struct RecordType
    {
        QMetaType type;
        QMetaType pointerType; // QSharedPointer<type>
        std::function<QJsonObject(const QVariant &)> toJson;
        // Fields of the wrong kind keep their defaults and are named in refused (when given).
        std::function<QVariant(const QJsonObject &, QStringList *refused)> fromJson;
    };

    struct Entry
    {
        QVariant value;
        QString aliasName; // set for typed records
    };

    void registerClassAlias(const QString &aliasName, QMetaType type);
    const RecordType *recordTypeFor(QMetaType type) const;
    bool load();
    void moveAside(const QString &why);
    void flush();

    std::shared_ptr<platform::CredentialStore> m_credentials;
    // The platform store's content: keys in the order they were first written.
    QStringList m_order;
    QHash<QString, Entry> cookie;
    QHash<QString, RecordType> m_aliases;
    bool m_loaded = false;
    // Reading left something out or reset it, so the file differs from what the store holds.
    bool m_repaired = false;
    // The file is a link out of the storage folder (said once, not at every write).
    bool m_linkRefused = false;
};
