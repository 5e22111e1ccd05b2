#pragma once

#include <QString>
#include <QVariant>

// Reads and copies records. A record is a QVariantMap, a QVariantHash, a QJsonObject, a Q_GADGET
// value held in a QVariant or a QObject*; everything that reads a field by name goes through
// field() so that all of them behave alike.
class ObjectUtils
{
public:
    // The named field of a record; an invalid QVariant when the record is none or lacks the field.
    static QVariant field(const QVariant &record, const QString &name);

    // Follows a dotted path ("a.b.c") field by field; an invalid QVariant as soon as a step fails
    // and for an empty path.
    static QVariant getNestedValue(const QVariant &record, const QString &path);

    // A deep copy: lists, maps and dates are copied recursively; a gadget value keeps its class
    // (every value object, whatever its class), its fields copied deeply; a QObject becomes a
    // plain map of its properties.
    static QVariant clone(const QVariant &value);

    // How many values a record (or list) holds; 0 for anything else.
    static int atributesInObject(const QVariant &record);

    static bool isRecord(const QVariant &value);
};
