#pragma once

#include "models/SornaliaLogin.h"

#include <QString>

#include <optional>

// The service client's operations on promotions, the first-time filter saves, the version prompt
// and the share-image addresses. Each operation keeps one pair of callbacks, replaced by its next
// call; every callback receives the event of the request that ended the operation (its target is
// the RequestLoader), and each call ends in exactly one of them.
class SornaliaApi : public SornaliaLogin
{
public:
    using SornaliaLogin::SornaliaLogin;

    // Asks the web site for the newest version of the application; when it is newer than this one,
    // offers the store page (opened on the first button only). Fails silently.
    void testVersion();

    // Hides the model's selected promotion for the user. ok on an accepted status; err on a failed
    // exchange, a proxy page (after alerts.proxy), any other status, or when no promotion is
    // selected (nothing is sent then, and the event has no target).
    void deletePromotion(Callback ok, Callback err);

    // The first-time choice of stores / categories, ids joined with ",". ok on an accepted status,
    // err otherwise (a proxy page without an alert).
    void saveBrandsFilters(const QString &ids, Callback ok, Callback err);
    void saveCategoriesFilters(const QString &ids, Callback ok, Callback err);

    // Fetches one promotion; ok with the completion event whatever it holds (the caller reads the
    // reply), err when the exchange fails or the reply does not parse.
    void loadPromotion(int id, Callback ok, Callback err);

    // Sets DataValues::IMAGES_FB_SHARE and IMAGES_TW_SHARE from the web site's file. Only http(s)
    // addresses are taken; anything else keeps the address in place. Fails silently.
    void loadSocialMediaPaths();

    // A dotted version as its whole-number parts; none when a part is not a whole number.
    static std::optional<QList<int>> versionParts(const QString &version);
    // Whether version a is newer than b, part by part (missing parts count as 0); false when either
    // is not a version.
    static bool isNewerVersion(const QString &a, const QString &b);

private:
    void saveFilters(const QString &url, const QString &tmpl, const QStringList &placeholders,
                     const QString &ids, Callback *ok, Callback *err);
    // The completion of a request whose outcome is the XML status of its reply.
    static void byXmlStatus(platform::Event &event, const Callback &ok, const Callback &err);

    Callback m_deleteOk, m_deleteErr;
    Callback m_brandsOk, m_brandsErr;
    Callback m_categoriesOk, m_categoriesErr;
    Callback m_promotionOk, m_promotionErr;
};
