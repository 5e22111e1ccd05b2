#pragma once

#include "mvcs/base/BaseActor.h"

#include <QVariant>

// Relays the answers of the database queries to the screens: each setter keeps the last answer of
// its query and announces it on the bus. Nothing reads the answers back from here.
class DataBaseModel : public BaseActor
{
public:
    using BaseActor::BaseActor;

    // Passed on as it is: a city record, or nothing.
    void citiesDetail(const QVariant &value);
    // Lists; a value that is not a list is kept and announced as nothing.
    void cities(const QVariant &value);
    void states(const QVariant &value);
    void storeCategories(const QVariant &value);
    void brands(const QVariant &value);
    void subCategories(const QVariant &value);
    void promotions(const QVariant &value);
    void promotionsSlider(const QVariant &value);

private:
    static QVariant asList(const QVariant &value);
    void announce(const QString &type, const QVariant &value);

    QVariant m_citiesDetail;
    QVariant m_cities;
    QVariant m_states;
    QVariant m_storeCategories;
    QVariant m_brands;
    QVariant m_subCategories;
    QVariant m_promotions;
    QVariant m_promotionsSlider;
};
