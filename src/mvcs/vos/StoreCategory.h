#pragma once

#include <QMetaType>
#include <QString>

// A store type; id 0 is the "all types" entry that leads the list.
struct StoreCategory
{
    Q_GADGET
    Q_PROPERTY(int idTipoTienda MEMBER idTipoTienda)
    Q_PROPERTY(QString nombre MEMBER nombre)
    Q_PROPERTY(QString subCategorias MEMBER subCategorias)

public:
    int idTipoTienda = -1;
    QString nombre;
    QString subCategorias;

    friend bool operator==(const StoreCategory &, const StoreCategory &) = default;
};
