/*
 * Carries an application signal as a type text plus one QVariant, on the context bus as well as
 * among display events. A sender builds it and dispatches it, and a listener registered under the
 * same text reads the payload through result(). The constants fix the texts both sides must agree
 * on, while the payload's shape is a convention between sender and listener that the compiler
 * cannot check. Outside code copies an event only through clone(), which keeps the concrete class.
 */
#pragma once

#include "platform/events/Event.h"

#include <QString>
#include <QVariant>

// The application's own signal: a type text from the vocabulary below and an optional payload.
// Constants that share a text are one and the same type.
class SornaliaEvent : public platform::Event
{
public:
    // By default there is no payload, and the event neither bubbles nor can be cancelled; a
    // display event meant for the sender's ancestors must ask for bubbling, as the header does for
    // ON_BACK.
    explicit SornaliaEvent(QString type, QVariant result = QVariant(), bool bubbles = false,
                           bool cancelable = false);

    // The reference points into the event, so a listener that needs the payload later must copy
    // the QVariant.
    const QVariant &result() const { return m_result; }

    std::unique_ptr<platform::Event> clone() const override;

    // Navigation and header.
    static inline const QString ON_OPEN_SETTINGS = QStringLiteral("onOpenSettings");
    static inline const QString ON_CLOSE_SETTINGS = QStringLiteral("onCloseSettings");
    static inline const QString ON_CHANGED_VIEW = QStringLiteral("onChangedView");
    // The payload is a map whose boolean "show" tells whether the search is on offer; a missing
    // key reads as false.
    static inline const QString ON_CHANGE_SEARCH_STATUS = QStringLiteral("onChangeSearchStatus");
    // The payload is a map with the boolean "showBack" and the text "title"; the header uses the
    // title only when showBack is true.
    static inline const QString ON_CHANGE_SETTINGS_BACK = QStringLiteral("onChangeSettingsBack");
    // The payload is a map whose boolean "show" shows or hides the header's left button.
    static inline const QString ON_HIDE_SHOW_SETTINGS = QStringLiteral("onHideShowSettings");
    // The header sends this with bubbling on and no payload, after it has left back mode.
    static inline const QString ON_BACK = QStringLiteral("onBack");
    // The payload is the search text, which is empty when the search is cleared.
    static inline const QString ON_FIND_PROMOTIONS = QStringLiteral("onFindPromotions");
    static inline const QString ON_FIND_OPENED = QStringLiteral("onFindOpened");
    static inline const QString ON_FIND_CLOSED = QStringLiteral("onFindClosed");

    // Rows and tiles.
    static inline const QString ON_CLICK_PROMOTION = QStringLiteral("onClickPromotion");
    static inline const QString ON_VIEW_HIDE_MENU = QStringLiteral("onViewHideMenu");
    static inline const QString ON_SHOW_EMPTY_TEXT = QStringLiteral("onShowEmptyText");
    static inline const QString ON_VIEW_SUBCATEGORIES = QStringLiteral("onViewSubcategories");

    // Local database requests.
    static inline const QString LOAD_STORE_CATEGORIES = QStringLiteral("onLoadStoreCategories");
    static inline const QString LOAD_BRANDS = QStringLiteral("onLoadBrands");
    static inline const QString LOAD_SUBCATEGORIES = QStringLiteral("onLoadSubcategories");
    static inline const QString LOAD_SATES = QStringLiteral("onLoadStates");
    static inline const QString LOAD_CITIES = QStringLiteral("onLoadCities");
    static inline const QString LOAD_CITIES_DETAILED = QStringLiteral("onLoadCitiesDetailed");
    static inline const QString LOAD_CITIES_DETAILED_BY_NAME = QStringLiteral("onLoadCitiesDetailedByName");
    static inline const QString LOAD_PROMOTIONS = QStringLiteral("onLoadPromotions");
    static inline const QString LOAD_ALL_PROMOTIONS = QStringLiteral("onLoadAllPromotions");
    static inline const QString LOAD_FAVORITES_PROMOTIONS = QStringLiteral("onLoadFavoritesPromotions");
    // The gallery sends this without a payload, once it is listening for
    // ON_PROMOTIONS_SLIDER_UPDATED.
    static inline const QString LOAD_PROMOTIONS_SLIDER = QStringLiteral("onLoadPromotionsSlider");

    // Their update notifications; the promotion requests share one, and so do the city-detail ones.
    static inline const QString ON_STORE_CATEGORIES_UPDATED = QStringLiteral("onStoreCategoriesUpdated");
    static inline const QString ON_BRANDS_UPDATED = QStringLiteral("onBrandsUpdated");
    static inline const QString ON_SUBCATEGORIES_UPDATED = QStringLiteral("onSubcategoriesUpdated");
    static inline const QString ON_STATES_UPDATED = QStringLiteral("onStatesUpdated");
    static inline const QString ON_CITIES_UPDATED = QStringLiteral("onCitiesUpdated");
    static inline const QString ON_CITIES_DETAILED_UPDATED = QStringLiteral("onCitiesDetailedUpdated");
    static inline const QString ON_PROMOTIONS_UPDATED = QStringLiteral("onPromotionsUpdated");
    // The payload is a list of PromotionSlide values; the gallery leaves out entries that cannot
    // be converted to one.
    static inline const QString ON_PROMOTIONS_SLIDER_UPDATED = QStringLiteral("onPromotionsSliderUpdated");

    // Application and dialogs.
    static inline const QString LOAD_PUSH_PROMOTION = QStringLiteral("loadPushPromotion");
    static inline const QString DIALOG_EVENT = QStringLiteral("dialogEvent");

    // Declared for completeness; nothing both sends and hears these.
    static inline const QString START_APPLICATION = QStringLiteral("onViewChanging");
    static inline const QString VIEW_CHANGING = QStringLiteral("onViewChanging");
    static inline const QString ON_HIDE_MAIN_HEAD = QStringLiteral("onHideMainHead");
    static inline const QString ON_SHOW_MAIN_HEAD = QStringLiteral("onHideMainHead");
    static inline const QString ON_LOAD_DATA_BASE = QStringLiteral("onLoadDatabase");
    static inline const QString ON_LOADED_DATA_BASE = QStringLiteral("onLoadDatabase");
    static inline const QString ON_VIEW_NEXT_PROMOTION_ITEMS = QStringLiteral("onViewNextPromotionItems");
    static inline const QString ON_LOGIN = QStringLiteral("onLogin");
    static inline const QString ON_LOGIN_ERROR = QStringLiteral("onLoginError");
    static inline const QString LOAD_CATEGORIES = QStringLiteral("onLoadCategories");
    static inline const QString ON_CATEGORIES_UPDATED = QStringLiteral("onLoadCategoriesUpdated");
    static inline const QString LOAD_COUNTRIES = QStringLiteral("onLoadCountries");
    static inline const QString ON_COUNTRIES_UPDATED = QStringLiteral("onCountriesUpdate");
    static inline const QString LOAD_CITIES_DET_BY_NAME_UPDATE = QStringLiteral("onLoadCitiesDetByName");
    static inline const QString LOAD_BRAND_DETAILED = QStringLiteral("onLoadBrandDetail");
    static inline const QString LOAD_BRAND_DETAILED_UPDATE = QStringLiteral("onLoadBrandDetailUpdate");
    static inline const QString ON_LOADED_PUSH_PROMOTION = QStringLiteral("onLoadedPushPromotion");

protected:
    // Protected, so that a listener cannot copy the event by value and slice it; clone() is the
    // public way.
    SornaliaEvent(const SornaliaEvent &other) = default;

private:
    QVariant m_result;
};
