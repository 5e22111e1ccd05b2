/*
 * Reads, counts and copies records held in a variant, whatever their form: map, hash, JSON object,
 * gadget or QObject. Each operation first switches on the exact type id, then tries the gadget and
 * QObject helpers for types known only through their meta-object. field() is the single look-up by
 * name, and getNestedValue() repeats it along a path. clone() recurses through containers and
 * properties and turns a QObject into a map of its properties.
 */
#include "utilities/ObjectUtils.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaProperty>
#include <QObject>
#include <QSet>

namespace {

// The meta-object is tested as well, since callers use it without a check of their own.
bool isGadget(const QVariant &v)
{
    return v.isValid() && (v.metaType().flags() & QMetaType::IsGadget) && v.metaType().metaObject();
}

// Gives null both for other types and for a null pointer, so a variant holding a null object is no
// record and has no fields.
QObject *asObject(const QVariant &v)
{
    if (!v.isValid() || !(v.metaType().flags() & QMetaType::PointerToQObject))
        return nullptr;
    return v.value<QObject *>();
}

// Properties a QObject declares beyond QObject's own (objectName is bookkeeping, not data).
int firstOwnProperty()
{
    // Property indexes start with those of the base class, so QObject's count is also the index of
    // the first property a subclass declares.
    return QObject::staticMetaObject.propertyCount();
}

// onPath holds the objects between the root and the current value, not all those seen so far. If A
// refers to B twice, B is copied twice; if B refers back to A, that inner A stays a pointer and
// the recursion ends.
QVariant cloneImpl(const QVariant &value, QSet<const QObject *> &onPath)
{
    switch (value.metaType().id()) {
    case QMetaType::QVariantList: {
        QVariantList out;
        const QVariantList in = value.toList();
        out.reserve(in.size());
        for (const QVariant &item : in)
            out.append(cloneImpl(item, onPath));
        return out;
    }
    case QMetaType::QVariantMap: {
        QVariantMap out;
        const QVariantMap in = value.toMap();
        for (auto it = in.cbegin(); it != in.cend(); ++it)
            out.insert(it.key(), cloneImpl(it.value(), onPath));
        return out;
    }
    case QMetaType::QVariantHash: {
        QVariantHash out;
        const QVariantHash in = value.toHash();
        for (auto it = in.cbegin(); it != in.cend(); ++it)
            out.insert(it.key(), cloneImpl(it.value(), onPath));
        return out;
    }
    default:
        break;
    }

    if (isGadget(value)) {
        // A QVariant copy of a gadget is already a full value copy; its fields are copied deeply
        // too so that nothing nested stays shared with the original.
        QVariant copy = value;
        const QMetaObject *mo = value.metaType().metaObject();
        for (int i = 0; i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            // data() detaches the copy before the write, so the original gadget stays untouched.
            // Read-only properties keep what the variant copy gave them.
            if (p.isWritable())
                p.writeOnGadget(copy.data(), cloneImpl(p.readOnGadget(value.constData()), onPath));
        }
        return copy;
    }

    if (value.isValid() && (value.metaType().flags() & QMetaType::PointerToQObject)) {
        QObject *obj = value.value<QObject *>();
        // A null object, or one already being copied further up (a cycle), stays as it is.
        if (!obj || onPath.contains(obj))
            return value;
        onPath.insert(obj);
        QVariantMap out;
        const QMetaObject *mo = obj->metaObject();
        for (int i = firstOwnProperty(); i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            out.insert(QString::fromLatin1(p.name()), cloneImpl(p.read(obj), onPath));
        }
        for (const QByteArray &name : obj->dynamicPropertyNames())
            out.insert(QString::fromUtf8(name), cloneImpl(obj->property(name.constData()), onPath));
        // Taking the object off the path lets a sibling that refers to it get a full copy too.
        onPath.remove(obj);
        return out;
    }

    // Dates, texts, numbers and the JSON types are values already.
    return value;
}

} // namespace

bool ObjectUtils::isRecord(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QJsonObject:
        return true;
    default:
        return isGadget(value) || asObject(value) != nullptr;
    }
}

// An invalid variant means that the record has no such field or that the value is no record.
QVariant ObjectUtils::field(const QVariant &record, const QString &name)
{
    switch (record.metaType().id()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = record.toMap();
        const auto it = map.constFind(name);
        return it == map.cend() ? QVariant() : it.value();
    }
    case QMetaType::QVariantHash: {
        const QVariantHash hash = record.toHash();
        const auto it = hash.constFind(name);
        return it == hash.cend() ? QVariant() : it.value();
    }
    case QMetaType::QJsonObject: {
        const QJsonObject obj = record.toJsonObject();
        const auto it = obj.constFind(name);
        return it == obj.constEnd() ? QVariant() : it.value().toVariant();
    }
    case QMetaType::QJsonValue: {
        const QJsonValue v = record.toJsonValue();
        // A JSON value that wraps an object is unwrapped and looked up again through the
        // QJsonObject case.
        return v.isObject() ? field(QVariant(v.toObject()), name) : QVariant();
    }
    default:
        break;
    }

    if (isGadget(record)) {
        const QMetaObject *mo = record.metaType().metaObject();
        const int index = mo->indexOfProperty(name.toUtf8().constData());
        return index < 0 ? QVariant() : mo->property(index).readOnGadget(record.constData());
    }
    // property() finds dynamic properties too, and also objectName, which clone() and
    // atributesInObject() leave out.
    if (QObject *obj = asObject(record))
        return name.isEmpty() ? QVariant() : obj->property(name.toUtf8().constData());
    return {};
}

QVariant ObjectUtils::getNestedValue(const QVariant &record, const QString &path)
{
    if (path.isEmpty())
        return {};
    QVariant current = record;
    // For "user.name" the first step reads user from the record and the second reads name from
    // that result. The walk stops at the first missing step. List elements cannot be reached,
    // since field() knows no lists, nor can a key that itself contains a dot.
    for (const QString &step : path.split(QLatin1Char('.'))) {
        current = field(current, step);
        if (!current.isValid())
            return {};
    }
    return current;
}

QVariant ObjectUtils::clone(const QVariant &value)
{
    // Each call starts with an empty path, so no state is carried between clones.
    QSet<const QObject *> onPath;
    return cloneImpl(value, onPath);
}

// Counts the top level only, and for a list its elements. An object with two declared properties
// and one dynamic property gives 3; a value of another kind gives 0.
int ObjectUtils::atributesInObject(const QVariant &record)
{
    switch (record.metaType().id()) {
    case QMetaType::QVariantMap:
        return int(record.toMap().size());
    case QMetaType::QVariantHash:
        return int(record.toHash().size());
    case QMetaType::QJsonObject:
        return int(record.toJsonObject().size());
    case QMetaType::QVariantList:
        return int(record.toList().size());
    default:
        break;
    }
    if (isGadget(record))
        return record.metaType().metaObject()->propertyCount();
    if (QObject *obj = asObject(record))
        return obj->metaObject()->propertyCount() - firstOwnProperty() +
               int(obj->dynamicPropertyNames().size());
    return 0;
}
