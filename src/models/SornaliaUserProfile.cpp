/*
 * Fetches the user's profile by logging in and copies parts of it into the user and the local
 * store. The three public operations each keep their callbacks in a pair of their own and go
 * through profileLogin, which fills userProfile before it hands the completion on. The copy steps
 * read userProfile and nothing newer, so they have to run after that point. The caller's ok comes
 * last and finds the user and the store already updated.
 */
#include "models/SornaliaUserProfile.h"

#include "models/SingletonSornalia.h"
#include "mvcs/vos/Brand.h"
#include "platform/events/Event.h"
#include "utilities/ArrayUtilities.h"
#include "utilities/WholeNumber.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/data/SharedObjectManager.h"

#include <QJsonArray>

namespace {

// A place id of the profile: a number or a numeric text; 0 (the empty text included) gives the
// fallback, anything missing or unreadable 0.
int placeId(const QJsonValue &value, int fallback)
{
    // Blank text is settled before parsing, so it counts as "no place chosen" and takes the
    // fallback instead of the 0 of unreadable input.
    if (value.isString() && value.toString().trimmed().isEmpty())
        return fallback;
    const std::optional<int> id = WholeNumber::intFromJson(value);
    if (!id)
        return 0;
    // With the fallback 822, an id of 0 gives 822 and an id of 45 stays 45.
    return *id == 0 ? fallback : *id;
}

} // namespace

void SornaliaUserProfile::getProfile(Callback ok, Callback err)
{
    m_profileOk = std::move(ok);
    m_profileErr = std::move(err);
    profileLogin(
        [this](platform::Event &event) {
            // The member is read when the reply arrives, so after a second call both replies go to
            // the newer callbacks. The test matters because calling an empty std::function throws.
            if (m_profileOk)
                m_profileOk(event);
        },
        [this](platform::Event &event) {
            if (m_profileErr)
                m_profileErr(event);
        });
}

void SornaliaUserProfile::profileLogin(Callback ok, Callback err)
{
    // requestToken keeps no callbacks, so this log-in leaves a pending getToken() and its
    // callbacks alone.
    requestToken(
        singleton->user->email, singleton->user->password,
        [this, ok](platform::Event &event) {
            // The request is deleted after its outcome, so the profile has to be taken out of it
            // here.
            auto *request = qobject_cast<RequestLoader *>(event.target());
            // A reply without a "Perfil" object leaves an empty profile: the three places become
            // 0, not their fallbacks, and every id list is empty.
            userProfile = request ? request->jsonData().toObject().value(QLatin1String("Perfil")).toObject()
                                  : QJsonObject();
            User &user = *singleton->user;
            user.setCity(placeId(userProfile.value(QLatin1String("Ciudad")), 822));
            user.state = placeId(userProfile.value(QLatin1String("Estado")), 16);
            user.setCountry(placeId(userProfile.value(QLatin1String("Pais")), 1));
            if (ok)
                ok(event);
        },
        err);
}

void SornaliaUserProfile::reloadFilters(const QList<Category> &categories, Callback ok, Callback err)
{
    m_reloadOk = std::move(ok);
    m_reloadErr = std::move(err);
    // The categories are captured by value because the reply comes after this call has returned,
    // when the caller's list may be gone.
    profileLogin(
        [this, categories](platform::Event &event) {
            copyBrands();
            copyCategories(categories);
            if (m_reloadOk)
                m_reloadOk(event);
        },
        [this](platform::Event &event) {
            if (m_reloadErr)
                m_reloadErr(event);
        });
}

void SornaliaUserProfile::updateProfile(const City &place, const QList<Category> &categories, Callback ok,
                                        Callback err)
{
    Q_UNUSED(place);
    m_updateOk = std::move(ok);
    m_updateErr = std::move(err);
    profileLogin(
        [this, categories](platform::Event &event) {
            copyBrands();
            copyCategories(categories);
            copyFavorites();
            copyDeletedPromotions();
            if (m_updateOk)
                m_updateOk(event);
        },
        [this](platform::Event &event) {
            if (m_updateErr)
                m_updateErr(event);
        });
}

QVariantList SornaliaUserProfile::profileIds(const QString &member) const
{
    const QJsonValue value = userProfile.value(member);
    // A missing member ends here too, so the copy steps then save an empty list under their key.
    if (!value.isArray())
        return {};
    QVariantList out;
    for (const QVariant &id : ArrayUtilities::makeInt(value.toArray().toVariantList()))
        out.append(id.toInt());
    return out;
}

void SornaliaUserProfile::copyBrands()
{
    QVariantList brands;
    for (const QVariant &id : profileIds(QStringLiteral("Tiendas"))) {
        Brand brand;
        brand.idMarca = id.toInt();
        brands.append(QVariant::fromValue(brand));
    }
    singleton->cookie->save(QStringLiteral("userBrands"), brands);
}

QList<Category> SornaliaUserProfile::copyCategories(const QList<Category> &categories)
{
    const QVariantList categoryIds = profileIds(QStringLiteral("Categorias"));
    const QVariantList subcategoryIds = profileIds(QStringLiteral("Subcategorias"));

    QList<Category> chosen;
    QVariantList storedCategories;
    QVariantList storedSubcategories;
    // The profile's order decides the order of the categories, and the given list that of the
    // subcategories. With "Categorias" [3, 1], "Subcategorias" [12, 31], category 3 holding 30 and
    // 31 and category 1 holding 10 and 12, the store gets 3 with 31, then 1 with 12, and the
    // subcategories 31, 12.
    for (const QVariant &id : categoryIds) {
        const auto found = std::find_if(categories.cbegin(), categories.cend(),
                                        [&](const Category &c) { return c.idCategoria == id.toInt(); });
        if (found == categories.cend())
            continue;
        Category category = *found;
        QList<Subcategory> kept;
        for (const Subcategory &sub : std::as_const(found->subcategories)) {
            if (subcategoryIds.contains(QVariant(sub.idSubcategory))) {
                // Only these five fields are carried over; anything else in a Subcategory keeps
                // its default.
                Subcategory copy;
                copy.idCategory = sub.idCategory;
                copy.idSubcategory = sub.idSubcategory;
                copy.image = sub.image;
                copy.nameCategory = sub.nameCategory;
                copy.nameSubcategory = sub.nameSubcategory;
                kept.append(copy);
                storedSubcategories.append(QVariant::fromValue(copy));
            }
        }
        // A category with no chosen subcategory is still stored, with an empty list.
        category.subcategories = kept;
        chosen.append(category);
        storedCategories.append(QVariant::fromValue(category));
    }
    singleton->cookie->save(QStringLiteral("userCategories"), storedCategories);
    singleton->cookie->save(QStringLiteral("userSubcategories"), storedSubcategories);
    return chosen;
}

void SornaliaUserProfile::copyFavorites()
{
    // Plain ids are stored here, not records as for the brands.
    singleton->cookie->save(QStringLiteral("Favorites"), profileIds(QStringLiteral("Favoritas")));
}

void SornaliaUserProfile::copyDeletedPromotions()
{
    singleton->cookie->save(QStringLiteral("DeletedPromotions"), profileIds(QStringLiteral("Eliminadas")));
}
