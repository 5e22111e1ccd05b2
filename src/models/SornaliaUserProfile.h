#pragma once

#include "models/SornaliaApi.h"
#include "mvcs/vos/Category.h"
#include "mvcs/vos/City.h"

#include <QJsonObject>
#include <QList>

// The user's profile on the service: a log-in whose reply carries it, and its copy into the local
// store. Every operation logs in anew; nothing is cached between them.
class SornaliaUserProfile : public SornaliaApi
{
public:
    using SornaliaApi::SornaliaApi;

    // The profile ("Perfil") of the last log-in that getProfile accepted.
    QJsonObject userProfile;

    // Logs in with the stored e-mail and password, keeps the profile and sets the user's city, state
    // and country from it (a 0 gives 822, 16 and 1). err for any failure of the log-in.
    void getProfile(Callback ok, Callback err);

    // getProfile, then "userBrands", "userCategories" and "userSubcategories" rewritten from the
    // profile. categories: the categories with their subcategories as the database gives them.
    void reloadFilters(const QList<Category> &categories, Callback ok, Callback err);

    // getProfile, then the three filter keys, "Favorites" and "DeletedPromotions" rewritten from the
    // profile. The place plays no part.
    void updateProfile(const City &place, const QList<Category> &categories, Callback ok, Callback err);

    // ---- Copy steps, from userProfile into the store.
    // "userBrands": one store record per id of "Tiendas", only its id set.
    void copyBrands();
    // "userCategories": the given category of each id of "Categorias" (ids without one are left
    // out), holding only its subcategories named in "Subcategorias"; "userSubcategories": those
    // subcategories, category after category. Returns the chosen categories as stored.
    QList<Category> copyCategories(const QList<Category> &categories);
    // "Favorites" from "Favoritas".
    void copyFavorites();
    // "DeletedPromotions" from "Eliminadas".
    void copyDeletedPromotions();

private:
    // The log-in of getProfile with callbacks that are not kept.
    void profileLogin(Callback ok, Callback err);
    // A list of ids of the profile as whole numbers; an element that is not a number is 0, and a
    // member that is not a list gives none.
    QVariantList profileIds(const QString &member) const;

    Callback m_profileOk, m_profileErr;
    Callback m_reloadOk, m_reloadErr;
    Callback m_updateOk, m_updateErr;
};
