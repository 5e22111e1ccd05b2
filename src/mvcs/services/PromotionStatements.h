#pragma once

#include <QList>
#include <QString>

struct PromotionFilter
{
    QList<qint64> brands;
    QList<qint64> categories;
    QList<qint64> subcategories;
};

// The three promotion statements (provisional texts until the tuned ones arrive).
class PromotionStatements
{
public:
    static QString allPromotions();
    static QString favoritesPromotions(const QList<qint64> &favoriteIds);
    static QString userPromotions(const PromotionFilter &filter);
};
