/*
 * Plain value for a subcategory that repeats its category's id and name, so both can be read
 * without looking the category up; a different category name alone makes two values unequal.
 */
#pragma once

#include <QMetaType>
#include <QString>

struct Subcategory
{
    Q_GADGET
    Q_PROPERTY(int idCategory MEMBER idCategory)
    Q_PROPERTY(QString nameCategory MEMBER nameCategory)
    Q_PROPERTY(int idSubcategory MEMBER idSubcategory)
    Q_PROPERTY(QString nameSubcategory MEMBER nameSubcategory)
    Q_PROPERTY(QString image MEMBER image)

public:
    int idCategory = -1;
    QString nameCategory;
    int idSubcategory = -1;
    QString nameSubcategory;
    QString image;

    friend bool operator==(const Subcategory &, const Subcategory &) = default;
};
