/*
 * Pairs a state's id, -1 until set, with its name.
 */
#pragma once

#include <QMetaType>
#include <QString>

struct State
{
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)

public:
    int id = -1;
    QString name;

    friend bool operator==(const State &, const State &) = default;
};
