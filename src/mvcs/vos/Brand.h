/*
 * Plain value for a store whose fields Qt's meta-object system can read and write by name; the ids
 * start at -1, and two stores are equal only when every field matches.
 */
#pragma once

#include <QMetaType>
#include <QString>

// A store.
struct Brand
{
    Q_GADGET
    Q_PROPERTY(int categoria MEMBER categoria)
    Q_PROPERTY(int idMarca MEMBER idMarca)
    Q_PROPERTY(QString imagen MEMBER imagen)
    Q_PROPERTY(QString nombre MEMBER nombre)
    Q_PROPERTY(QString twitter MEMBER twitter)
    Q_PROPERTY(int tipoTienda MEMBER tipoTienda)

public:
    int categoria = -1;
    int idMarca = -1;
    QString imagen;
    QString nombre;
    QString twitter;
    int tipoTienda = -1;

    friend bool operator==(const Brand &, const Brand &) = default;
};
