#pragma once

#include <QString>
#include <QStringList>

#include <cmath>

// One table of layout values drawn for the 1080 x 1920 reference screen. Every entry is a public
// member of the concrete table (heights.h06) and can also be read by its name (value("h06")); both
// reads go to the same storage. A table scales its entries once, when it is made, to the size it is
// given; the values stay real numbers, rounded only where a size is applied (toPixels).
class Proportions
{
public:
    virtual ~Proportions() = default;

    // Reference size of the table's dimension (1080 or 1920).
    double originalProportion;
    // The application's matching size, which the entries were scaled to.
    double currentDimension;
    // The letter every entry name starts with.
    QString acronym;

    // Number of entries.
    int atributesInObject() const { return count(); }
    // "h" + two digits for index 6 of the heights table: "h06".
    QString entryName(int index) const;
    QStringList entryNames() const;
    bool hasEntry(const QString &name) const { return indexOf(name) >= 0; }
    // NaN for a name the table does not have.
    double value(const QString &name) const;
    double valueAt(int index) const;

    // The one rounding of a layout value, where it becomes a widget's or a font's size.
    static int toPixels(double value) { return int(std::lround(value)); }

protected:
    Proportions(QString acronym, double originalProportion, double currentDimension);
    Proportions(const Proportions &) = default;
    Proportions &operator=(const Proportions &) = default;

    virtual int count() const = 0;
    virtual double &entry(int index) = 0;
    const double &entry(int index) const { return const_cast<Proportions *>(this)->entry(index); }

    // Scales every entry: design value x current dimension / reference (multiplying first keeps the
    // reference size exact). Called once by each table's
    // constructor, after its members hold the design values.
    void calculate();

private:
    int indexOf(const QString &name) const;
};
