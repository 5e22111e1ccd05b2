/*
 * Carries a category together with its subcategories by value, so copying or comparing one takes
 * in the whole nested list, the order of its entries included.
 */
#pragma once

#include "mvcs/vos/Subcategory.h"

#include <QList>
#include <QMetaType>
#include <QString>

struct Category
{
    Q_GADGET
    Q_PROPERTY(int idCategoria MEMBER idCategoria)
    Q_PROPERTY(QString nombre MEMBER nombre)
    Q_PROPERTY(QString imagen MEMBER imagen)
    Q_PROPERTY(QList<Subcategory> subcategories MEMBER subcategories)

public:
    int idCategoria = -1;
    QString nombre;
    QString imagen;
    QList<Subcategory> subcategories;

    friend bool operator==(const Category &, const Category &) = default;
};
