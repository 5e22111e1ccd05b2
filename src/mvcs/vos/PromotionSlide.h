/*
 * Plain value for one banner, its image and url held as text, with an id of -1 until one is set.
 */
#pragma once

#include <QMetaType>
#include <QString>

// A banner of the home slider.
struct PromotionSlide
{
    Q_GADGET
    Q_PROPERTY(int idPromoSlider MEMBER idPromoSlider)
    Q_PROPERTY(QString imagen MEMBER imagen)
    Q_PROPERTY(QString url MEMBER url)

public:
    int idPromoSlider = -1;
    QString imagen;
    QString url;

    friend bool operator==(const PromotionSlide &, const PromotionSlide &) = default;
};
