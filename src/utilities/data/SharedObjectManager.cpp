/*
 * Holds keyed values in memory and mirrors them in one JSON file in the storage directory, keeping
 * User and Application as shared typed records and other values in plain form. Opening reads the
 * file, then saves a default under each listed key that holds no value; each save or clear
 * rewrites the whole file. The key order and the hash of entries must name the same keys, because
 * writing walks the first and looks up the second. The user's password stays out of the file: it
 * is read from the credential store after loading and written back there after each flush.
 */
#include "utilities/data/SharedObjectManager.h"

#include "mvcs/vos/User.h"
#include "platform/credentials/CredentialStore.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/Backup.h"
#include "utilities/ArrayUtilities.h"
#include "utilities/DateUtilities.h"
#include "utilities/WholeNumber.h"
#include "utilities/data/FileOperations.h"
#include "vo/Application.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaProperty>
#include <QSaveFile>
#include <QSequentialIterable>

#include <cmath>
#include <limits>
#include <optional>

Q_LOGGING_CATEGORY(lcStore, "sornalia.store")

namespace {

// Written at the root of each file. load() reads the entries without looking at it, so raising the
// number alone changes nothing for the reader.
constexpr int kFormatVersion = 1;
// Shared by every manager. When set, it does the writing in flush() and must return the number of
// bytes written; any other count makes the write fail.
SharedObjectManager::FileWriter s_fileWriter;
const QString kPasswordField = QStringLiteral("password");

bool isGadgetValue(const QVariant &v)
{
    return v.isValid() && (v.metaType().flags() & QMetaType::IsGadget) && v.metaType().metaObject();
}

// The password is a field of the user in memory only; no file form of a user ever carries it.
bool skipsField(const QMetaObject *mo, const char *name)
{
    // The type is matched by the address of its meta-object, so a field named "password" in
    // another type is stored as usual. Writing and reading both ask here, so a password found in a
    // file is ignored too.
    return mo == &User::staticMetaObject && kPasswordField == QLatin1String(name);
}

// A date the text form cannot hold (beyond four-digit years) is none rather than an empty text.
QJsonValue dateToJson(const QDateTime &date)
{
    if (!DateUtilities::isRepresentable(date))
        return QJsonValue::Null;
    // The fixed offset makes the text name one instant: noon in a zone two hours ahead becomes
    // "2024-05-01T12:00:00.000+02:00". A plain local time would be written without an offset and
    // read as another instant after a change of time zone.
    const QString text = date.toOffsetFromUtc(date.offsetFromUtc()).toString(Qt::ISODateWithMs);
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// Declared ahead because gadgetToJson() and toJsonValue() call each other for nested values, and
// the writer tries each typed field on the reader.
QJsonValue toJsonValue(const QVariant &v);
std::optional<QVariant> fieldFromJson(const QMetaProperty &p, const QJsonValue &jv);

// The records the store keeps typed, read back field by field; other records come back as maps.
bool isTypedRecord(const QMetaObject *mo)
{
    return mo == &User::staticMetaObject || mo == &Application::staticMetaObject;
}

// A field of a typed record whose file form its own reader would refuse is left out (the next run
// gets the field's default).
QJsonObject gadgetToJson(const QMetaObject *mo, const void *gadget)
{
    const bool typed = isTypedRecord(mo);
    QJsonObject out;
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (!p.isReadable() || skipsField(mo, p.name()))
            continue;
        const QJsonValue value = toJsonValue(p.readOnGadget(gadget));
        // Trial read of what is about to be written. A double holding NaN, for example, becomes
        // null, which fieldFromJson() refuses for a double, so the field is left out. Written as
        // null, it would count as damage on the next load. Read-only fields skip the test, since
        // they are never read back.
        if (typed && p.isWritable() && !fieldFromJson(p, value)) {
            qCWarning(lcStore).noquote() << "field" << p.name() << "of" << mo->className()
                                         << "has no form the store reads back; not written";
            continue;
        }
        out.insert(QString::fromLatin1(p.name()), value);
    }
    return out;
}

// Goes from the specific to the general: no value, built-in types by id, shared records, gadgets
// held by value, sequences, then whatever converts to text. Containers recurse, so their items
// follow the same rules.
QJsonValue toJsonValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QJsonValue::Null;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QJsonValue(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // JSON has no NaN or infinity (the file would hold null).
        return std::isfinite(v.toDouble()) ? QJsonValue(v.toDouble()) : QJsonValue(QJsonValue::Null);
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QDateTime:
        return dateToJson(v.toDateTime());
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QJsonValue:
        return v.toJsonValue();
    case QMetaType::QJsonObject:
        return v.toJsonObject();
    case QMetaType::QJsonArray:
        return v.toJsonArray();
    case QMetaType::QVariantMap: {
        QJsonObject out;
        const QVariantMap map = v.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            out.insert(it.key(), toJsonValue(it.value()));
        return out;
    }
    // QJsonObject sorts its keys, so the arbitrary order of the hash does not show in the file.
    case QMetaType::QVariantHash: {
        QJsonObject out;
        const QVariantHash hash = v.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            out.insert(it.key(), toJsonValue(it.value()));
        return out;
    }
    default:
        break;
    }
    // Reached for shared records inside lists and maps as well. They are written field by field
    // with no type name, so they read back as plain maps.
    if (v.metaType() == QMetaType::fromType<QSharedPointer<User>>()) {
        const auto user = v.value<QSharedPointer<User>>();
        return user ? QJsonValue(gadgetToJson(&User::staticMetaObject, user.data())) : QJsonValue::Null;
    }
    if (v.metaType() == QMetaType::fromType<QSharedPointer<Application>>()) {
        const auto app = v.value<QSharedPointer<Application>>();
        return app ? QJsonValue(gadgetToJson(&Application::staticMetaObject, app.data())) : QJsonValue::Null;
    }
    if (isGadgetValue(v))
        return gadgetToJson(v.metaType().metaObject(), v.constData());
    // Must come before the text test: a QStringList also claims to convert to QString, but does so
    // only with exactly one item, so a list of "a" and "b" would be stored as an empty text.
    if (v.canConvert<QSequentialIterable>()) {
        QJsonArray out;
        for (const QVariant &item : v.value<QSequentialIterable>())
            out.append(toJsonValue(item));
        return out;
    }
    if (v.canConvert<QString>())
        return v.toString();
    qCWarning(lcStore).noquote() << "a value of type" << v.metaType().name()
                                 << "cannot be stored; kept as none";
    return QJsonValue::Null;
}

// The plain form read back from the file: whole numbers as int (qlonglong beyond int), records as
// QVariantMap, lists as QVariantList, null as no value.
QVariant fromJsonValue(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        return v.toBool();
    case QJsonValue::Double: {
        // For example, 5 comes back as int 5, 3000000000 as qlonglong and 2.5 as double. A double
        // that happens to be whole, such as 5.0, therefore returns as an int.
        const auto whole =
            WholeNumber::fromJson(v, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
        if (!whole)
            return v.toDouble();
        if (*whole >= std::numeric_limits<int>::min() && *whole <= std::numeric_limits<int>::max())
            return int(*whole);
        return qlonglong(*whole);
    }
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Array: {
        QVariantList out;
        const QJsonArray array = v.toArray();
        out.reserve(array.size());
        for (const QJsonValue &item : array)
            out.append(fromJsonValue(item));
        return out;
    }
    case QJsonValue::Object: {
        QVariantMap out;
        const QJsonObject object = v.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            out.insert(it.key(), fromJsonValue(it.value()));
        return out;
    }
    // Null and undefined both give an invalid QVariant, which open() treats as a key without a
    // value.
    default:
        return {};
    }
}

// One field of a typed record as the file holds it; none when it has the wrong kind of value.
std::optional<QVariant> fieldFromJson(const QMetaProperty &p, const QJsonValue &jv)
{
    // Chosen by the declared type of the property, with no loose conversion for the listed types:
    // the text "true" is refused for a Boolean. gadgetToJson() relies on the same rules to decide
    // what may be written.
    switch (p.metaType().id()) {
    case QMetaType::QString:
        if (!jv.isString() && !jv.isNull())
            return std::nullopt;
        return jv.toString();
    case QMetaType::Bool:
        if (!jv.isBool())
            return std::nullopt;
        return jv.toBool();
    case QMetaType::Int:
        if (const auto n = WholeNumber::intFromJson(jv))
            return *n;
        return std::nullopt;
    case QMetaType::Double:
        if (!jv.isDouble())
            return std::nullopt;
        return jv.toDouble();
    case QMetaType::QDateTime: {
        // dateToJson() writes null for a date it cannot hold, so null must read back as an unset
        // date and not as a refusal.
        if (jv.isNull())
            return QDateTime();
        QDateTime date;
        if (jv.isString()) {
            // The offset in the text fixes the instant; only its presentation changes to local
            // time.
            date = QDateTime::fromString(jv.toString(), Qt::ISODateWithMs).toLocalTime();
        } else if (jv.isDouble()) {
            // A number is taken as milliseconds since the epoch: 86400000 is midnight UTC on 2
            // January 1970.
            const auto ms = WholeNumber::fromJson(jv, std::numeric_limits<qint64>::min(),
                                                  std::numeric_limits<qint64>::max());
            if (ms)
                date = QDateTime::fromMSecsSinceEpoch(*ms);
        }
        // The same test as in dateToJson(), so a date accepted here is one the writer can hold. A
        // value that is neither text nor number arrives here as an invalid date.
        if (!DateUtilities::isRepresentable(date))
            return std::nullopt;
        return date;
    }
    default: {
        // Other types pass through the plain form and must then convert to the type of the
        // property; a failed conversion refuses the field.
        QVariant value = fromJsonValue(jv);
        if (!value.convert(p.metaType()))
            return std::nullopt;
        return value;
    }
    }
}

// Reads the fields of a typed record. Fields the file lacks keep their defaults, fields the type
// lacks are ignored; a field with the wrong kind of value keeps its default too and is named in
// refused.
void gadgetFromJson(const QMetaObject *mo, void *gadget, const QJsonObject &in, QStringList *refused)
{
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        const QString name = QString::fromLatin1(p.name());
        // The contains() test separates a missing field, which silently keeps its default, from
        // one present as null, which goes to fieldFromJson() and may be refused.
        if (!p.isWritable() || skipsField(mo, p.name()) || !in.contains(name))
            continue;
        if (const std::optional<QVariant> value = fieldFromJson(p, in.value(name)))
            p.writeOnGadget(gadget, *value);
        else if (refused)
            refused->append(name);
    }
}

} // namespace

namespace {

// Gives a variant holding a non-null shared pointer, or an invalid one. A shared pointer passes
// through unchanged, so the store and the caller then share one object; a record held by value is
// copied into a new object. A null pointer or a foreign type gives the invalid variant.
template <typename T>
QVariant adoptRecord(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QSharedPointer<T>>())
        return value.value<QSharedPointer<T>>() ? value : QVariant();
    if (value.metaType() == QMetaType::fromType<T>())
        return QVariant::fromValue(QSharedPointer<T>::create(value.value<T>()));
    return {};
}

} // namespace

SharedObjectManager::SharedObjectManager(const QString &name, const QList<CookieProperty> &properties,
                                         std::shared_ptr<platform::CredentialStore> credentials)
    : cookieName(name), cookieProperties(properties),
      m_credentials(credentials ? std::move(credentials) : platform::CredentialStore::defaultStore())
{
    // Runs last because loading and flushing already need the credential store, the name and the
    // list of defaults.
    open();
}

SharedObjectManager::~SharedObjectManager() = default;

// Takes effect for all managers from their next flush; an empty function brings back the direct
// write.
void SharedObjectManager::setFileWriter(FileWriter writer)
{
    s_fileWriter = std::move(writer);
}

// Worked out on each call, so it follows the current storage directory; the name "app" gives
// "app.store.json".
QString SharedObjectManager::filePath() const
{
    return QDir(platform::Runtime::instance().storageDirectory())
        .filePath(cookieName + QStringLiteral(".store.json"));
}

// Matches a type held by value or by shared pointer. The returned pointer stays valid, since the
// table is built once and never changed; null means the type is kept in plain form.
const SharedObjectManager::RecordType *SharedObjectManager::recordTypeFor(QMetaType type) const
{
    // The record types the store knows how to keep typed.
    static const QList<RecordType> known = [] {
        QList<RecordType> types;
        // The argument serves only to carry the type T; its value is not used.
        auto add = [&types](auto tag) {
            using T = decltype(tag);
            RecordType rt;
            rt.type = QMetaType::fromType<T>();
            rt.pointerType = QMetaType::fromType<QSharedPointer<T>>();
            rt.toJson = [](const QVariant &value) {
                const QVariant shared = adoptRecord<T>(value);
                const auto record = shared.value<QSharedPointer<T>>();
                // A null or foreign value gives an empty object, which reads back as a record with
                // default fields.
                return record ? gadgetToJson(&T::staticMetaObject, record.data()) : QJsonObject();
            };
            rt.fromJson = [](const QJsonObject &object, QStringList *refused) {
                // Starts from a default-built record, so fields that are absent or refused keep
                // their defaults.
                auto record = QSharedPointer<T>::create();
                gadgetFromJson(&T::staticMetaObject, record.data(), object, refused);
                return QVariant::fromValue(record);
            };
            types.append(rt);
        };
        add(User());
        add(Application());
        return types;
    }();
    for (const RecordType &rt : known) {
        if (rt.type == type || rt.pointerType == type)
            return &rt;
    }
    return nullptr;
}

void SharedObjectManager::registerClassAlias(const QString &aliasName, QMetaType type)
{
    // An empty name marks an entry without a type in load() and flush(), so it can never be an
    // alias.
    if (aliasName.isEmpty())
        return;
    const RecordType *rt = recordTypeFor(type);
    if (!rt) {
        qCWarning(lcStore).noquote() << "no typed form for" << type.name() << "; records of" << aliasName
                                     << "are kept as plain records";
        return;
    }
    m_aliases.insert(aliasName, *rt);
}

void SharedObjectManager::open()
{
    // Type names are known before anything is read.
    registerClassAlias(User::TYPE_NAME, QMetaType::fromType<User>());
    registerClassAlias(Application::TYPE_NAME, QMetaType::fromType<Application>());

    // The file is read once per manager. A later call only fills in missing defaults and does not
    // replace what is in memory with the file's contents.
    if (!m_loaded) {
        m_loaded = true;
        // False means a file was there but could not be used. A file that does not exist counts as
        // success with nothing in it.
        if (!load()) {
            m_order.clear();
            cookie.clear();
        }
    }
    platform::Backup::excludeFromBackups(filePath());

    for (const CookieProperty &entry : cookieProperties) {
        // A key read back as null holds no value either, and gets its default.
        if (getValueObject(entry.property).isValid())
            continue;
        // Without a default function, a key of a known record type still gets a default-built
        // record, because save() reads one from an empty object. Each call flushes the whole
        // store, including what load() repaired, so the mark can be cleared right after.
        save(entry.property, entry.value ? entry.value() : QVariant(), entry.classReference, entry.aliasName);
        m_repaired = false;
    }
    // What was left out or reset on reading goes from the file too.
    if (m_repaired) {
        m_repaired = false;
        flush();
    }
}

bool SharedObjectManager::load()
{
    const QString path = filePath();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        moveAside(QStringLiteral("unreadable (%1)").arg(file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    // Only a file that is no JSON object at all is moved aside; inside one, every key and record
    // that reads is kept and only what does not is given its default again.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        moveAside(QStringLiteral("not a store document"));
        return false;
    }
    // Marks the store as repaired, so that open() rewrites the file even when no default had to be
    // saved.
    const auto dropped = [this, &path](const QString &what) {
        m_repaired = true;
        qCWarning(lcStore).noquote() << "store file" << path << ":" << what << "; its default is restored";
    };
    const QJsonValue entriesValue = doc.object().value(QStringLiteral("entries"));
    if (!entriesValue.isArray())
        dropped(QStringLiteral("no list of entries"));

    QStringList order;
    QHash<QString, Entry> values;
    // Without a list this is an empty array: the loop does nothing and open() restores the listed
    // defaults.
    const QJsonArray entries = entriesValue.toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject object = entries.at(i).toObject();
        const QJsonValue keyValue = object.value(QStringLiteral("key"));
        if (!entries.at(i).isObject() || !keyValue.isString()) {
            m_repaired = true;
            qCWarning(lcStore).noquote() << "store file" << path << ": entry" << i << "has no key; left out";
            continue;
        }
        const QString key = keyValue.toString();
        const QString alias = object.value(QStringLiteral("type")).toString();
        const QJsonValue raw = object.value(QStringLiteral("value"));
        Entry entry;
        // Kept even when the alias is not registered. The value is then held in plain form, and
        // flush() writes the type name back, so it is not lost.
        entry.aliasName = alias;
        const auto rt = m_aliases.constFind(alias);
        if (!alias.isEmpty() && rt != m_aliases.cend()) {
            if (!raw.isObject()) {
                dropped(QStringLiteral("\"%1\" is not a %2 record").arg(key, alias));
                continue;
            }
            QStringList refused;
            // Only the refused fields fall back to their defaults; the rest of the record is kept.
            entry.value = rt->fromJson(raw.toObject(), &refused);
            if (!refused.isEmpty())
                dropped(QStringLiteral("field %1 of \"%2\" has the wrong kind of value")
                            .arg(refused.join(QStringLiteral(", ")), key));
        } else {
            entry.value = fromJsonValue(raw);
        }
        // When a key occurs twice, the last value wins but the first position stays. Listing the
        // key twice would make flush() write it twice.
        if (!values.contains(key))
            order.append(key);
        values.insert(key, entry);
    }

    // A key that the defaults keep typed must hold a record of that type.
    for (const CookieProperty &prop : cookieProperties) {
        const auto it = values.constFind(prop.property);
        // This also catches an entry with no type under a key whose default has one: it is removed
        // here, and open() then saves the default.
        if (prop.aliasName.isEmpty() || it == values.cend() || it->aliasName == prop.aliasName)
            continue;
        dropped(QStringLiteral("\"%1\" is not a %2").arg(prop.property, prop.aliasName));
        values.remove(prop.property);
        order.removeAll(prop.property);
    }

    m_order = order;
    cookie = values;
    // Must happen before any flush, because flush() writes the password in memory back to the
    // credential store and would replace the stored one with the empty field of the record just
    // read.
    if (const auto user = record<User>(QStringLiteral("User")))
        user->password = m_credentials->read(PASSWORD_ENTRY);
    return true;
}

void SharedObjectManager::moveAside(const QString &why)
{
    const QString path = filePath();
    const QString stamp = platform::Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString target = path + QStringLiteral(".corrupt-") + stamp;
    // QFile::rename() does not overwrite, so a free name is needed. If the name ending in the time
    // stamp is taken, "-2" is added, then "-3" and so on.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".corrupt-%1-%2").arg(stamp).arg(n);
    if (QFile::rename(path, target))
        qCWarning(lcStore).noquote() << "store file" << path << "is" << why << "; moved to" << target
                                     << "and the defaults restored";
    else
        qCWarning(lcStore).noquote() << "store file" << path << "is" << why
                                     << "and could not be moved aside; it will be replaced by the defaults";
}

void SharedObjectManager::save(const QString &key, const QVariant &value, QMetaType classReference,
                               const QString &aliasName)
{
    if (classReference.isValid() && !aliasName.isEmpty())
        registerClassAlias(aliasName, classReference);

    // The typed records are recognised by their value too, so a user is never kept as a plain
    // record by mistake.
    const RecordType *rt = recordTypeFor(classReference.isValid() ? classReference : value.metaType());
    if (!rt)
        rt = recordTypeFor(value.metaType());

    Entry entry;
    if (rt) {
        QVariant shared;
        if (rt->type == QMetaType::fromType<User>())
            shared = adoptRecord<User>(value);
        else if (rt->type == QMetaType::fromType<Application>())
            shared = adoptRecord<Application>(value);
        // A value that is not the record itself is read as an object of fields. Absent fields keep
        // their defaults, and refused ones do so without a report.
        if (!shared.isValid())
            shared = rt->fromJson(toJsonValue(value).toObject(), nullptr);
        if (shared.isValid()) {
            entry.value = shared;
            entry.aliasName = aliasName;
            if (entry.aliasName.isEmpty()) {
                // Without a declared alias, one registered for the type is looked up. An entry
                // without a type name would come back from the file as a plain map.
                for (auto it = m_aliases.cbegin(); it != m_aliases.cend(); ++it) {
                    if (it->type == rt->type) {
                        entry.aliasName = it.key();
                        break;
                    }
                }
            }
        }
    }
    // The trip through JSON gives the value the form it would have after a reload, so callers see
    // the same types before and after a restart: a gadget of another type becomes a map at once.
    if (!entry.value.isValid())
        entry.value = fromJsonValue(toJsonValue(value));

    // Overwriting a key keeps its place in the file.
    if (!cookie.contains(key))
        m_order.append(key);
    cookie.insert(key, entry);
    flush();
}

// A missing key and a stored null look the same: both give an invalid variant. For a typed record
// the variant shares the stored object, so edits made through it are seen here at once but reach
// the file only with the next flush.
QVariant SharedObjectManager::getValueObject(const QString &key) const
{
    const auto it = cookie.constFind(key);
    return it == cookie.cend() ? QVariant() : it->value;
}

void SharedObjectManager::addItemOnPropertyArray(const QVariant &item, const QVariant &id, const QString &key,
                                                 const QString &idField)
{
    // A missing key gives an empty list, so the first item creates it. An item whose id is already
    // present is not replaced, yet the list is saved again either way.
    QVariantList list = getValueObject(key).toList();
    if (list.isEmpty() || ArrayUtilities::findItem(list, id, idField) < 0)
        list.append(item);
    save(key, list);
}

void SharedObjectManager::removeItemOnPropertyArray(const QVariant &id, const QString &key,
                                                    const QString &idField)
{
    save(key, ArrayUtilities::removeItemIfFieldIsEqualsTo(getValueObject(key).toList(), id, idField));
}

QString SharedObjectManager::getStringValuesFromPropertyArray(const QString &key, const QString &field) const
{
    return ArrayUtilities::getValuesFieldString(getValueObject(key).toList(), field);
}

void SharedObjectManager::clear()
{
    m_order.clear();
    cookie.clear();
    flush();
    // flush() writes the password only while a User is held, so with the store emptied it leaves
    // the old one in place; it has to be removed here.
    m_credentials->remove(PASSWORD_ENTRY);
}

void SharedObjectManager::flush()
{
    QJsonArray entries;
    for (const QString &key : std::as_const(m_order)) {
        // Each key in m_order must exist in the hash: the subscript would otherwise add an empty
        // entry and write it as null.
        const Entry &entry = cookie[key];
        QJsonObject object{{QStringLiteral("key"), key}};
        const auto rt = m_aliases.constFind(entry.aliasName);
        if (!entry.aliasName.isEmpty())
            object.insert(QStringLiteral("type"), entry.aliasName);
        // Only a registered alias selects the typed writer; an entry with an unknown type name
        // goes out in plain form under that name.
        object.insert(QStringLiteral("value"), !entry.aliasName.isEmpty() && rt != m_aliases.cend()
                                                   ? QJsonValue(rt->toJson(entry.value))
                                                   : toJsonValue(entry.value));
        entries.append(object);
    }
    const QJsonObject root{{QStringLiteral("store"), cookieName},
                           {QStringLiteral("version"), kFormatVersion},
                           {QStringLiteral("entries"), entries}};

    const QString path = filePath();
    // The folder must exist first, since QSaveFile creates its temporary file beside the target.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The file is written where it really lands; a link that leads out of the storage folder is
    // not followed.
    const std::optional<QString> target = FileOperations::confinedTarget(path);
    if (!target) {
        // Reported once, not on every save; the values stay in memory.
        if (!m_linkRefused)
            qCWarning(lcStore).noquote()
                << "store file" << path << "leads out of the storage folder; not written";
        m_linkRefused = true;
    } else {
        const QByteArray bytes = QJsonDocument(root).toJson();
        // The bytes go to a temporary file that replaces the old one only on commit(), so an
        // interrupted write leaves the previous store whole.
        QSaveFile file(*target);
        bool ok = file.open(QIODevice::WriteOnly);
        // A short write counts as failure: 100 of 250 bytes must not be committed. Each step runs
        // only if the one before it succeeded.
        ok = ok && (s_fileWriter ? s_fileWriter(file, bytes) : file.write(bytes)) == bytes.size();
        ok = ok && file.commit();
        if (!ok) {
            qCWarning(lcStore).noquote() << "store file" << path << "could not be written ("
                                         << file.errorString() << "); the previous one stays";
            file.cancelWriting();
        }
    }
    // Repeated after each write, because commit() puts a new file under the name.
    platform::Backup::excludeFromBackups(path);

    // Done even when the file could not be written, so the password is kept apart from the outcome
    // of the file. With no User in the store, the saved password is left as it is.
    if (const auto user = record<User>(QStringLiteral("User")))
        m_credentials->write(PASSWORD_ENTRY, user->password);
}
