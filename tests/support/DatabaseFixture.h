#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace testsupport {

// The statements the loads were first written with, kept word for word as the reference the faster
// promotion statements are checked and measured against. The promotion ones join every store and
// subcategory for each wildcard promotion and are slow on large files.
namespace ReferenceStatements {
QString states();
QString cities(qint64 stateId);
QString storeTypes();
QString brands();
QString subcategories();
QString slider();
QString cityDetail(qint64 cityId);
// The city name is bound as the only parameter.
QString cityDetailByName();
QString allPromotions();
QString favoritesPromotions(const QList<qint64> &favoriteIds);
QString userPromotions(const QList<qint64> &brands, const QList<qint64> &categories,
                       const QList<qint64> &subcategories);
} // namespace ReferenceStatements

// Replaces SQLite's 'now' in a statement by a fixed instant, so that results do not depend on the
// moment the statement runs.
QString pinNow(const QString &sql, const QDateTime &instant);

// A read-only connection to a database file, for reading back what a statement returns.
class DatabaseFixture
{
public:
    explicit DatabaseFixture(const QString &path);
    ~DatabaseFixture();
    DatabaseFixture(const DatabaseFixture &) = delete;
    DatabaseFixture &operator=(const DatabaseFixture &) = delete;

    bool isOpen() const { return m_open; }
    QString errorString() const { return m_error; }
    // Every row as a record keyed by result-column name; ok (when given) says whether it ran.
    QList<QVariantMap> rows(const QString &sql, const QVariantList &bound = {}, bool *ok = nullptr);

private:
    QString m_connection;
    bool m_open = false;
    QString m_error;
};

} // namespace testsupport
