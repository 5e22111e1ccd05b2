#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

class Promotion
{
    Q_GADGET
    Q_PROPERTY(int idPromocion MEMBER idPromocion)
    Q_PROPERTY(int ordenAparicion MEMBER ordenAparicion)
    Q_PROPERTY(int idTienda MEMBER idTienda)
    Q_PROPERTY(int idCategoria MEMBER idCategoria)
    Q_PROPERTY(int idSubcategoria MEMBER idSubcategoria)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QString titulo MEMBER titulo)
    Q_PROPERTY(QString descripcion MEMBER descripcion)
    Q_PROPERTY(QString detalle MEMBER detalle)
    Q_PROPERTY(QString twitter MEMBER twitter)
    Q_PROPERTY(QString imagen MEMBER imagen)
    Q_PROPERTY(int pais MEMBER pais)
    Q_PROPERTY(int estado MEMBER estado)
    Q_PROPERTY(int ciudad MEMBER ciudad)
    Q_PROPERTY(double latitud MEMBER latitud)
    Q_PROPERTY(double longitud MEMBER longitud)
    Q_PROPERTY(QString marca MEMBER marca)
    Q_PROPERTY(QString categoria MEMBER categoria)
    Q_PROPERTY(QString subcategoria MEMBER subcategoria)
    Q_PROPERTY(QString imagenMarca READ imagenMarca WRITE setImagenMarca)
    Q_PROPERTY(bool favorito MEMBER favorito)
    Q_PROPERTY(QDateTime inicioPromocion READ inicioPromocion WRITE setInicioPromocion)
    Q_PROPERTY(QDateTime finPromocion READ finPromocion WRITE setFinPromocion)

public:
    // Draws the shuffle key and dates the validity to now.
    Promotion();

    // Whole part of a uniform draw from [0, 999999).
    static int drawOrdenAparicion();

    int idPromocion = -1;
    int ordenAparicion;
    int idTienda = -1;
    int idCategoria = -1;
    int idSubcategoria = -1;
    QString url;
    QString titulo;
    QString descripcion;
    QString detalle;
    QString twitter;
    QString imagen;
    int pais = -1;
    int estado = -1;
    int ciudad = -1;
    double latitud = -1;
    double longitud = -1;
    QString marca;
    QString categoria;
    QString subcategoria;

    // The logo's file name, or its full address once a screen has resolved it.
    const QString &imagenMarca() const { return m_imagenMarca; }
    void setImagenMarca(const QString &value) { m_imagenMarca = value; }

    bool favorito = false;

    const QDateTime &inicioPromocion() const { return m_inicioPromocion; }
    void setInicioPromocion(const QDateTime &value) { m_inicioPromocion = value; }
    const QDateTime &finPromocion() const { return m_finPromocion; }
    void setFinPromocion(const QDateTime &value) { m_finPromocion = value; }

    friend bool operator==(const Promotion &, const Promotion &) = default;

private:
    friend class DataBaseService;
    friend class PromotionReader;
    // For a mapping that sets both dates at once: leaves them unset rather than reading the clock
    // for values that are overwritten straight away.
    struct WithoutDates
    {
    };
    explicit Promotion(WithoutDates);

    QString m_imagenMarca;
    QDateTime m_inicioPromocion;
    QDateTime m_finPromocion;
};
