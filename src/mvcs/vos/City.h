/*
 * Plain value for a city, tied to its state by number alone; ids start at -1 while coordinates
 * start at 0, and equality compares the doubles exactly.
 */
#pragma once

#include <QMetaType>
#include <QString>

struct City
{
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(int idState MEMBER idState)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(double latitude MEMBER latitude)
    Q_PROPERTY(double longitude MEMBER longitude)

public:
    int id = -1;
    int idState = -1;
    QString name;
    double latitude = 0;
    double longitude = 0;

    friend bool operator==(const City &, const City &) = default;
};
