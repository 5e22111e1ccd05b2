#include "vo/Proportions.h"

#include <limits>

Proportions::Proportions(QString acronym, double originalProportion, double currentDimension)
    : originalProportion(originalProportion), currentDimension(currentDimension), acronym(std::move(acronym))
{}

QString Proportions::entryName(int index) const
{
    return acronym + QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0'));
}

QStringList Proportions::entryNames() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i)
        names << entryName(i);
    return names;
}

int Proportions::indexOf(const QString &name) const
{
    if (!name.startsWith(acronym) || name.size() != acronym.size() + 2)
        return -1;
    bool ok = false;
    const int index = QStringView(name).mid(acronym.size()).toInt(&ok);
    if (!ok || !name.at(acronym.size()).isDigit() || index < 0 || index >= count())
        return -1;
    return index;
}

double Proportions::value(const QString &name) const
{
    const int index = indexOf(name);
    return index < 0 ? std::numeric_limits<double>::quiet_NaN() : entry(index);
}

double Proportions::valueAt(int index) const
{
    return index < 0 || index >= count() ? std::numeric_limits<double>::quiet_NaN() : entry(index);
}

void Proportions::calculate()
{
    for (int i = 0; i < count(); ++i)
        entry(i) = entry(i) * currentDimension / originalProportion;
}
