/*
 * Wraps a finished query's result in a QVariant, under a type text that tells listeners which
 * query was answered. Its own class and texts keep a query's answer apart from SornaliaEvent's
 * update notifications, for example onPromotionsExecuted here and onPromotionsUpdated there. The
 * payload is set at construction and only read afterwards.
 */
#pragma once

#include "platform/events/Event.h"

#include <QString>
#include <QVariant>

// The answer of a local database query, sent on the bus by the database service.
class SornaliaQueryEvent : public platform::Event
{
public:
    explicit SornaliaQueryEvent(QString type, QVariant result = QVariant(), bool bubbles = false,
                                bool cancelable = false);

    // Valid only as long as the event lives; copy the QVariant to keep the payload.
    const QVariant &result() const { return m_result; }

    // The caller owns the copy, which is a full SornaliaQueryEvent even when held through the base
    // pointer.
    std::unique_ptr<platform::Event> clone() const override;

    static inline const QString STORE_CATEGORIES_EXECUTED = QStringLiteral("onStoreCategoriesExecuted");
    static inline const QString BRANDS_EXECUTED = QStringLiteral("onBrandsExecuted");
    static inline const QString SUBCATEGORIES_EXECUTED = QStringLiteral("onSubcategoriesExecuted");
    static inline const QString CITIES_DETAIL_EXECUTED = QStringLiteral("onCitiesDetiltExecuted");
    static inline const QString CITIES_EXECUTED = QStringLiteral("onCitiesExecuted");
    static inline const QString STATES_EXECUTED = QStringLiteral("onStatesExecuted");
    static inline const QString PROMOTIONS_EXECUTED = QStringLiteral("onPromotionsExecuted");
    static inline const QString PROMOTIONS_SLIDER_EXECUTED = QStringLiteral("onPromotionsSliderExecuted");

    // Declared for completeness; nothing sends these.
    static inline const QString ON_QUERY_EXECUTED = QStringLiteral("onQueryExecuted");
    static inline const QString CATEGORIES_EXECUTED = QStringLiteral("onCategoriesExecuted");
    static inline const QString CITIES_DETAIL_EXECUTED_BY_NAME =
        QStringLiteral("onCitiesDetailExecutedByName");
    static inline const QString COUNTRIES_EXECUTED = QStringLiteral("onCountriesExecuted");
    static inline const QString PUSH_PROMOTION_EXECUTED = QStringLiteral("onPushPromotionExecuted");
    static inline const QString BRANDS_DETAIL_EXECUTED = QStringLiteral("onBrandsDetailExecuted");

protected:
    SornaliaQueryEvent(const SornaliaQueryEvent &other) = default;

private:
    QVariant m_result;
};
