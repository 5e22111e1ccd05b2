/*
 * Shows the categories in a searchable list, stores the chosen ones with their subcategories and
 * ends the login or registration with them. The list is filled by the answer to LOAD_SUBCATEGORIES
 * and redrawn through showCategories whenever that answer or a new search text arrives. onNext
 * writes the choice to the cookie and then takes one of two paths: with fbInitPromos set, brands
 * and categories are sent as two requests in a row, otherwise saveLoginFilters does the work. Both
 * paths end in completeLogin, which marks the user as logged in and opens MySornalia, while a
 * failure shows an alert and in most cases leaves the user on this screen.
 */
#include "mvcs/mediators/views/ProductsMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "models/SornaliaUserProfile.h"
#include "mvcs/events/SornaliaEvent.h"
#include "mvcs/mediators/views/BrandsMediator.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/tween/Tweener.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/MainHead.h"
#include "ui/components/TextLabel.h"
#include "ui/components/lists/ListProducts.h"
#include "ui/views/Home.h"
#include "ui/views/ProductsView.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/RequestLoader.h"
#include "utilities/data/SharedObjectManager.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "utilities/events/WhileAlive.h"
#include "vo/DataValues.h"

#include <QDomDocument>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The text of the second element four levels below the root: the service's message beside the status.
QString soapMessage(const QDomDocument &reply)
{
    // With elements nested a, b, c, d, the loop ends on d, and the second child element of d is
    // the message. A reply that is too shallow gives an empty string, so the caller keeps its
    // general error text.
    QDomElement e = reply.documentElement();
    for (int level = 0; level < 3 && !e.isNull(); ++level)
        e = e.firstChildElement();
    if (e.isNull())
        return QString();
    const QDomElement second = e.firstChildElement().nextSiblingElement();
    return second.isNull() ? QString() : second.text();
}

} // namespace

ProductsView *ProductsMediator::productsView() const
{
    return view<ProductsView>();
}

void ProductsMediator::alert(const QString &messageKey)
{
    if (singleton->dialogs)
        singleton->dialogs->showAlertOk(text(QStringLiteral("alerts"), messageKey),
                                        text(QStringLiteral("alerts"), QStringLiteral("error")));
}

void ProductsMediator::moveContent(bool open)
{
    ProductsView *v = productsView();
    if (!v)
        return;
    // The target is an absolute position, not an offset, so a repeated open event does not push
    // the content further down, and closing brings it back to 0 from wherever the tween has got
    // to.
    const int y = open ? KitMetrics::px(KitMetrics::library().heights.h06) : 0;
    platform::Tweener::instance().to(v->vgContentCategories, 0.3, {{QStringLiteral("pos"), QPoint(0, y)}});
}

void ProductsMediator::initialize()
{
    ProductsView *v = productsView();
    clearScreenNames();
    addContextListener(SornaliaEvent::ON_FIND_OPENED, [this](platform::Event &) { moveContent(true); });
    addContextListener(SornaliaEvent::ON_FIND_CLOSED, [this](platform::Event &) { moveContent(false); });
    setHeaderTitle(text(QStringLiteral("labels"), QStringLiteral("titleCategories")));
    SornaliaEvent hideMenu(SornaliaEvent::ON_HIDE_SHOW_SETTINGS,
                           QVariantMap{{QStringLiteral("show"), false}});
    dispatchOnHome(hideMenu);
    // The text is kept in filterText even when no categories have arrived yet; it is then applied
    // as soon as the list comes.
    addContextListener<SornaliaEvent>(SornaliaEvent::ON_FIND_PROMOTIONS, [this](SornaliaEvent &e) {
        filterText = e.result().toString();
        showCategories();
    });
    v->lbProducts->isRegisterList = true;
    SornaliaEvent search(SornaliaEvent::ON_CHANGE_SEARCH_STATUS, QVariantMap{{QStringLiteral("show"), true}},
                         true);
    platform::DisplayEvents::dispatchEvent(v, search);
    addContextListener<SornaliaEvent>(SornaliaEvent::ON_SUBCATEGORIES_UPDATED, [this](SornaliaEvent &e) {
        // Each answer replaces the whole list. Without the clear, a second answer would append the
        // same categories again.
        arrayCategories.clear();
        for (const QVariant &item : e.result().toList())
            arrayCategories.append(item.value<Category>());
        showCategories();
    });
    // Dispatched only after the ON_SUBCATEGORIES_UPDATED listener is in place, so an answer that
    // comes at once is not missed.
    SornaliaEvent load(SornaliaEvent::LOAD_SUBCATEGORIES);
    dispatch(load);

    const ImageLibrary &library = KitMetrics::library();
    ButtonSolidBackground *next = v->btnNext;
    next->setLabel(text(QStringLiteral("buttons"), QStringLiteral("next")));
    next->setIcon(QString());
    next->setTextColor(DataValues::BRAND_COLOR);
    next->setTextDisabledColor(DataValues::BRAND_COLOR);
    next->setColorBackground(DataValues::COLOR_DARK_BLUE);
    next->setColorDisabledBackground(DataValues::COLOR_DARK_BLUE);
    next->setColorStroke(DataValues::COLOR_DARK_BLUE);
    connect(next, &ButtonSolidBackground::pressed, this, [this] { onNext(); });
    v->txtTitle->setText(text(QStringLiteral("labels"), QStringLiteral("last")));
    v->txtTitle->setFont(KitMetrics::font(QStringLiteral("raleway"), library.fontSizes.f00));
    v->txtTitle->setStyleSheet(QStringLiteral("color: #ffffff;"));
    v->txtTitle->setContentsMargins(KitMetrics::px(library.gaps.g03), KitMetrics::px(library.heights.h22),
                                    KitMetrics::px(library.gaps.g03), KitMetrics::px(library.heights.h22));
    if (singleton->analytics)
        singleton->analytics->trackView(QStringLiteral("productos"));
}

void ProductsMediator::showCategories()
{
    // The filter starts from the full arrayCategories each time, so shortening the search text
    // brings back entries that a longer one had hidden.
    if (ProductsView *v = productsView())
        v->lbProducts->setDataProvider(BrandsMediator::filtered(arrayCategories, filterText));
}

void ProductsMediator::onNext()
{
    ProductsView *v = productsView();
    if (!v)
        return;
    categories = v->lbProducts->getSelectedProducts();
    subcategories = singleton->getSubcategoriesFromCategory(categories);
    // With nothing selected the method stops before the cookie is touched, so the lists stored
    // earlier stay as they were.
    if (categories.isEmpty()) {
        alert(QStringLiteral("incompleteCategories"));
        return;
    }
    QVariantList storedCategories;
    for (const Category &category : std::as_const(categories))
        storedCategories.append(QVariant::fromValue(category));
    QVariantList storedSubcategories;
    for (const Subcategory &sub : std::as_const(subcategories))
        storedSubcategories.append(QVariant::fromValue(sub));
    // Stored before any request goes out, because onBrandsSaved reads the category ids back from
    // this cookie and not from the members.
    singleton->cookie->save(QStringLiteral("userCategories"), storedCategories);
    singleton->cookie->save(QStringLiteral("userSubcategories"), storedSubcategories);

    if (singleton->fbInitPromos) {
        sendSocialFilters();
        return;
    }
    singleton->saveLoginFilters(
        whileAlive(this, [this](const QString &) { completeLogin(); }),
        whileAlive(this, [this](platform::Event &event) { onLoginFiltersFailed(event); }));
}

void ProductsMediator::sendSocialFilters()
{
    // Counts the answered requests of this attempt: 1 after the brands, 2 after the categories. It
    // has to restart at 0 on each press, since onSocialFilterFailed tells from it which request
    // failed.
    filterStep = 0;
    // The brands come from the cookie's userBrands, which this class only reads; they have to be
    // stored before this step.
    const QString brands = singleton->cookie->getStringValuesFromPropertyArray(QStringLiteral("userBrands"),
                                                                               QStringLiteral("idMarca"));
    singleton->api->saveBrandsFilters(
        brands, whileAlive(this, [this](platform::Event &) { onBrandsSaved(); }),
        whileAlive(this, [this](platform::Event &) { onSocialFilterFailed(); }));
}

void ProductsMediator::onBrandsSaved()
{
    // The categories are sent only once the brands are saved, so a failure of the brands never
    // leaves categories saved alone by this attempt.
    ++filterStep;
    const QString ids = singleton->cookie->getStringValuesFromPropertyArray(QStringLiteral("userCategories"),
                                                                            QStringLiteral("idCategoria"));
    singleton->api->saveCategoriesFilters(
        ids, whileAlive(this, [this](platform::Event &) { onCategoriesSaved(); }),
        whileAlive(this, [this](platform::Event &) { onSocialFilterFailed(); }));
}

void ProductsMediator::onCategoriesSaved()
{
    ++filterStep;
    completeLogin();
}

void ProductsMediator::onSocialFilterFailed()
{
    // The failed request is counted too. If the brands fail, the step goes from 0 to 1 and the
    // user stays here; fbInitPromos is still set, so the next press takes the same path. If the
    // categories fail, it goes from 1 to 2 and the login is completed after the alert.
    ++filterStep;
    alert(QStringLiteral("savedFiltersError"));
    // The stores were saved and only the categories failed: the user is let in all the same.
    if (filterStep == 2)
        completeLogin();
}

void ProductsMediator::onLoginFiltersFailed(platform::Event &event)
{
    QString message = QStringLiteral("savedFiltersError");
    // A target that is not a RequestLoader, or one without XML, keeps the general message. The
    // match is case-sensitive and includes the full stop: a text ending in "incorrectos." gives
    // loginInvalid, while "incorrectos" without it does not.
    if (const auto *reply = qobject_cast<RequestLoader *>(event.target()); reply && reply->hasXmlData()) {
        if (soapMessage(reply->xmlData()).contains(QLatin1String("incorrectos.")))
            message = QStringLiteral("loginInvalid");
    }
    // Undoes what onNext stored, so a refused choice does not remain in the cookie. The path with
    // two requests keeps its stored lists on failure.
    singleton->cookie->save(QStringLiteral("userCategories"), QVariantList());
    singleton->cookie->save(QStringLiteral("userSubcategories"), QVariantList());
    alert(message);
}

void ProductsMediator::completeLogin()
{
    clearScreenNames();
    // Has to be read before the flag is cleared just below, otherwise RegisterFacebook would never
    // be stored.
    if (singleton->fbInitPromos)
        singleton->cookie->save(QStringLiteral("RegisterFacebook"), true);
    singleton->fbInitPromos = false;
    singleton->loginValid = true;
    if (singleton->user)
        singleton->user->enablePush = true;
    setHeaderTitle(text(QStringLiteral("buttons"), QStringLiteral("mySornalia")));
    if (singleton->dialogs)
        singleton->dialogs->showToast(text(QStringLiteral("alerts"), QStringLiteral("savedFilters")), 2);
    SornaliaEvent showMenu(SornaliaEvent::ON_HIDE_SHOW_SETTINGS, QVariantMap{{QStringLiteral("show"), true}});
    dispatchOnHome(showMenu);
    singleton->cookie->save(QStringLiteral("AutoLogin"), true);
    // MySornaliaMediator::randomizeList sorts the promotions only while this value is
    // "MySornalia", so it is stored before that screen opens.
    singleton->cookie->save(QStringLiteral("CurrentSection"), QStringLiteral("MySornalia"));
    singleton->cookie->save(QStringLiteral("RegisterComplete"), true);
    if (singleton->analytics)
        singleton->analytics->trackEvent(QStringLiteral("guardar-productos"), QStringLiteral("servicio"));
    // The push ends this mediator with its view: nothing of it is used after.
    openScreen(QStringLiteral("MySornalia"), {}, Naming::Unnamed);
}
