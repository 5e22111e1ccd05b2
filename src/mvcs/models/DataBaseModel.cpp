/*
 * Keeps the latest answer of each database query and sends it on as an event. Most setters pass
 * the value through asList, store the result and then call announce, so the member is already
 * current when listeners run. The city detail skips the list check, and promotions have a path of
 * their own.
 */
#include "mvcs/models/DataBaseModel.h"

#include "mvcs/events/SornaliaEvent.h"
#include "mvcs/services/DataBaseService.h"
#include "mvcs/vos/Promotion.h"

#include <utility>

// The type has to be exactly one of these two; a typed list such as QList<int> comes back as an
// invalid variant even though it holds a list.
QVariant DataBaseModel::asList(const QVariant &value)
{
    const int type = value.typeId();
    return (type == QMetaType::QVariantList || type == QMetaType::QStringList) ? value : QVariant();
}

void DataBaseModel::announce(const QString &type, const QVariant &value)
{
    // An invalid value is announced too, so listeners must expect an event that carries nothing.
    SornaliaEvent event(type, value);
    dispatch(event);
}

void DataBaseModel::citiesDetail(const QVariant &value)
{
    m_citiesDetail = value;
    announce(SornaliaEvent::ON_CITIES_DETAILED_UPDATED, m_citiesDetail);
}

void DataBaseModel::cities(const QVariant &value)
{
    m_cities = asList(value);
    announce(SornaliaEvent::ON_CITIES_UPDATED, m_cities);
}

void DataBaseModel::states(const QVariant &value)
{
    m_states = asList(value);
    announce(SornaliaEvent::ON_STATES_UPDATED, m_states);
}

void DataBaseModel::storeCategories(const QVariant &value)
{
    m_storeCategories = asList(value);
    announce(SornaliaEvent::ON_STORE_CATEGORIES_UPDATED, m_storeCategories);
}

void DataBaseModel::brands(const QVariant &value)
{
    m_brands = asList(value);
    announce(SornaliaEvent::ON_BRANDS_UPDATED, m_brands);
}

void DataBaseModel::subCategories(const QVariant &value)
{
    m_subCategories = asList(value);
    announce(SornaliaEvent::ON_SUBCATEGORIES_UPDATED, m_subCategories);
}

// The typed promotion list is tested for first because asList would turn it into nothing.
// std::exchange stores the new list and hands out the old one in a single step, so the
// announcement below carries the new one.
void DataBaseModel::promotions(const QVariant &value)
{
    // The service's answer is a list of the records themselves; it is kept (and passed on) shared.
    QVariant list = value.metaType() == QMetaType::fromType<QList<Promotion>>() ? value : asList(value);
    // The list replaced can be long; it is freed elsewhere.
    DataBaseService::releaseElsewhere(std::exchange(m_promotions, std::move(list)));
    announce(SornaliaEvent::ON_PROMOTIONS_UPDATED, m_promotions);
}

void DataBaseModel::promotionsSlider(const QVariant &value)
{
    m_promotionsSlider = asList(value);
    announce(SornaliaEvent::ON_PROMOTIONS_SLIDER_UPDATED, m_promotionsSlider);
}
