/*
 * Registers what ties the application's parts together on one context. A screen's request travels
 * as a SornaliaEvent to a load command, which calls the database service; an answer travels as a
 * SornaliaQueryEvent to an update command, which puts the result into the relay model. The
 * injector supplies the service and the model that those commands share. Views get their mediators
 * either by a direct pairing or, where a view has subclasses with mediators of their own, by a
 * type matcher.
 */
#include "mvcs/MainConfig.h"

#include "mvcs/commands/load/LoadAllPromotionsCommand.h"
#include "mvcs/commands/load/LoadBrandsCommand.h"
#include "mvcs/commands/load/LoadCitiesCommand.h"
#include "mvcs/commands/load/LoadCitiesDetailCommand.h"
#include "mvcs/commands/load/LoadFavoritesPromotionsCommand.h"
#include "mvcs/commands/load/LoadPromotionsCommand.h"
#include "mvcs/commands/load/LoadPromotionsSliderCommand.h"
#include "mvcs/commands/load/LoadStatesCommand.h"
#include "mvcs/commands/load/LoadStoreCategoriesCommand.h"
#include "mvcs/commands/load/LoadSubcategoriesCommand.h"
#include "mvcs/commands/load/LoadloadCitiesDetailByNameCommand.h"
#include "mvcs/commands/update/UpdateBrandsCommand.h"
#include "mvcs/commands/update/UpdateCitiesCommand.h"
#include "mvcs/commands/update/UpdateCitiesDetailCommand.h"
#include "mvcs/commands/update/UpdatePromotionsSliderCommand.h"
#include "mvcs/commands/update/UpdateStatesCommand.h"
#include "mvcs/commands/update/UpdateStoreCategoriesCommand.h"
#include "mvcs/commands/update/UpdateSubcategoriesCommand.h"
#include "mvcs/commands/update/UpdatedPromtionsCommand.h"
#include "mvcs/events/SornaliaEvent.h"
#include "mvcs/events/SornaliaQueryEvent.h"
#include "mvcs/mediators/components/GalleryMediator.h"
#include "mvcs/mediators/components/MainHeadMediator.h"
#include "mvcs/mediators/components/buttons/ButtonBookmarkMediator.h"
#include "mvcs/mediators/components/buttons/ButtonCalendarMediator.h"
#include "mvcs/mediators/components/buttons/ButtonDeleteMediator.h"
#include "mvcs/mediators/components/buttons/ButtonFacebookMediator.h"
#include "mvcs/mediators/components/buttons/ButtonTwitterMediator.h"
#include "mvcs/mediators/components/buttons/ButtonWhatssapMediator.h"
#include "mvcs/mediators/views/AboutInnerMediator.h"
#include "mvcs/mediators/views/AboutMediator.h"
#include "mvcs/mediators/views/AllPromotionsMediator.h"
#include "mvcs/mediators/views/BrandsMediator.h"
#include "mvcs/mediators/views/ChangePasswordMediator.h"
#include "mvcs/mediators/views/ConfigurationMediator.h"
#include "mvcs/mediators/views/CreditsMediator.h"
#include "mvcs/mediators/views/FavoritesPromotionsMediator.h"
#include "mvcs/mediators/views/HomeMediator.h"
#include "mvcs/mediators/views/LegalMediator.h"
#include "mvcs/mediators/views/LoginMediator.h"
#include "mvcs/mediators/views/MyAccountMediator.h"
#include "mvcs/mediators/views/MyCustomFiltersMediator.h"
#include "mvcs/mediators/views/MySornaliaMediator.h"
#include "mvcs/mediators/views/ProductsMediator.h"
#include "mvcs/mediators/views/PromotionDetailMediator.h"
#include "mvcs/mediators/views/PromotionsMediator.h"
#include "mvcs/mediators/views/RegisterFormMediator.h"
#include "mvcs/mediators/views/RegisterMediator.h"
#include "mvcs/mediators/views/SettingsMediator.h"
#include "mvcs/mediators/views/SubcategoriesMediator.h"
#include "mvcs/models/DataBaseModel.h"
#include "mvcs/services/DataBaseService.h"
#include "platform/mvcs/Context.h"
#include "platform/mvcs/MediatorMap.h"
#include "ui/components/ImageGallery.h"
#include "ui/components/MainHead.h"
#include "ui/components/buttons/ButtonBookmark.h"
#include "ui/components/buttons/ButtonCalendar.h"
#include "ui/components/buttons/ButtonDelete.h"
#include "ui/components/buttons/ButtonFacebook.h"
#include "ui/components/buttons/ButtonTwitter.h"
#include "ui/components/buttons/ButtonWhatssap.h"
#include "ui/views/About.h"
#include "ui/views/AllPromotions.h"
#include "ui/views/BrandsView.h"
#include "ui/views/Configuration.h"
#include "ui/views/Home.h"
#include "ui/views/Login.h"
#include "ui/views/MyAccount.h"
#include "ui/views/MyCustomFilters.h"
#include "ui/views/MyFavorites.h"
#include "ui/views/MySornalia.h"
#include "ui/views/ProductsView.h"
#include "ui/views/PromotionDetail.h"
#include "ui/views/Promotions.h"
#include "ui/views/Register.h"
#include "ui/views/RegisterForm.h"
#include "ui/views/Settings.h"
#include "ui/views/Subcategories.h"
#include "ui/views/innerViews/AboutCredits.h"
#include "ui/views/innerViews/AboutLegal.h"
#include "ui/views/innerViews/ChangePasword.h"

// The first two steps fill the command map and the injector; the last two both write to the one
// mediator map.
void MainConfig::configure(platform::Context &context)
{
    mapCommands(context);
    mapInjections(context);
    mapMediators(context);
    mapMatchers(context);
}

// Each mapping is keyed by an event type and an event class together. Eleven requests face eight
// answers: city details by name, favorite promotions and all promotions have no answer type of
// their own here. A mapping also counts as a listener for BaseActor::dispatch, so removing one can
// make an actor drop that event without sending it.
void MainConfig::mapCommands(platform::Context &context)
{
    platform::CommandMap &commands = context.commandMap();
    // Requests: only a SornaliaEvent of the type starts its load.
    commands.mapEvent<LoadloadCitiesDetailByNameCommand, SornaliaEvent>(
        SornaliaEvent::LOAD_CITIES_DETAILED_BY_NAME);
    commands.mapEvent<LoadCitiesDetailCommand, SornaliaEvent>(SornaliaEvent::LOAD_CITIES_DETAILED);
    commands.mapEvent<LoadCitiesCommand, SornaliaEvent>(SornaliaEvent::LOAD_CITIES);
    // One full round as an example: LOAD_SATES starts LoadStatesCommand, which calls loadStates();
    // a STATES_EXECUTED event then starts UpdateStatesCommand, which passes the result to
    // DataBaseModel::states().
    commands.mapEvent<LoadStatesCommand, SornaliaEvent>(SornaliaEvent::LOAD_SATES);
    commands.mapEvent<LoadStoreCategoriesCommand, SornaliaEvent>(SornaliaEvent::LOAD_STORE_CATEGORIES);
    commands.mapEvent<LoadBrandsCommand, SornaliaEvent>(SornaliaEvent::LOAD_BRANDS);
    commands.mapEvent<LoadSubcategoriesCommand, SornaliaEvent>(SornaliaEvent::LOAD_SUBCATEGORIES);
    commands.mapEvent<LoadPromotionsCommand, SornaliaEvent>(SornaliaEvent::LOAD_PROMOTIONS);
    commands.mapEvent<LoadFavoritesPromotionsCommand, SornaliaEvent>(
        SornaliaEvent::LOAD_FAVORITES_PROMOTIONS);
    commands.mapEvent<LoadAllPromotionsCommand, SornaliaEvent>(SornaliaEvent::LOAD_ALL_PROMOTIONS);
    // The slider has its own request and its own answer type, so its result goes to
    // promotionsSlider() in the model, apart from the promotion lists.
    commands.mapEvent<LoadPromotionsSliderCommand, SornaliaEvent>(SornaliaEvent::LOAD_PROMOTIONS_SLIDER);

    // Answers: only a SornaliaQueryEvent of the type reaches the relay model.
    commands.mapEvent<UpdateCitiesDetailCommand, SornaliaQueryEvent>(
        SornaliaQueryEvent::CITIES_DETAIL_EXECUTED);
    // The update commands read their event as a SornaliaQueryEvent. Mapped to another event class,
    // they would find no answer and hand the model an empty QVariant.
    commands.mapEvent<UpdateCitiesCommand, SornaliaQueryEvent>(SornaliaQueryEvent::CITIES_EXECUTED);
    commands.mapEvent<UpdateStatesCommand, SornaliaQueryEvent>(SornaliaQueryEvent::STATES_EXECUTED);
    commands.mapEvent<UpdateStoreCategoriesCommand, SornaliaQueryEvent>(
        SornaliaQueryEvent::STORE_CATEGORIES_EXECUTED);
    commands.mapEvent<UpdateBrandsCommand, SornaliaQueryEvent>(SornaliaQueryEvent::BRANDS_EXECUTED);
    commands.mapEvent<UpdateSubcategoriesCommand, SornaliaQueryEvent>(
        SornaliaQueryEvent::SUBCATEGORIES_EXECUTED);
    commands.mapEvent<UpdatedPromtionsCommand, SornaliaQueryEvent>(SornaliaQueryEvent::PROMOTIONS_EXECUTED);
    commands.mapEvent<UpdatePromotionsSliderCommand, SornaliaQueryEvent>(
        SornaliaQueryEvent::PROMOTIONS_SLIDER_EXECUTED);
}

void MainConfig::mapInjections(platform::Context &context)
{
    // The command bases ask for exactly these two types in their constructors. The service is
    // mapped under its interface, so the load commands don't depend on DataBaseService and another
    // implementation can be put in here alone.
    platform::Injector &injector = context.injector();
    // One of each for the whole context, made on first use. The bus is the context's own mapping.
    injector.mapSingleton<IDataBaseService, DataBaseService>();
    // Every update command has to write into the same model, because each one sets only its own
    // part of the data.
    injector.mapSingleton<DataBaseModel>();
}

// Direct pairings suit views without subclasses that need a different mediator. A view that gains
// such a subclass belongs in mapMatchers instead.
void MainConfig::mapMediators(platform::Context &context)
{
    // One view class, one mediator.
    platform::MediatorMap &mediators = context.mediatorMap();

    // Home, its header and the side menu.
    mediators.mapView<Home, HomeMediator>();
    mediators.mapView<MainHead, MainHeadMediator>();
    // Settings is the side menu; the settings screen is Configuration, mapped further down.
    mediators.mapView<Settings, SettingsMediator>();
    // The promotion detail screen and its six action buttons.
    mediators.mapView<PromotionDetail, PromotionDetailMediator>();
    mediators.mapView<ButtonFacebook, ButtonFacebookMediator>();
    mediators.mapView<ButtonTwitter, ButtonTwitterMediator>();
    mediators.mapView<ButtonWhatssap, ButtonWhatssapMediator>();
    mediators.mapView<ButtonCalendar, ButtonCalendarMediator>();
    mediators.mapView<ButtonBookmark, ButtonBookmarkMediator>();
    mediators.mapView<ButtonDelete, ButtonDeleteMediator>();
    // The banner slider on top of the user's own list.
    mediators.mapView<ImageGallery, GalleryMediator>();
    // Log-in and change of password.
    mediators.mapView<Login, LoginMediator>();
    // The pairing goes by type, so the view's different spelling has no effect.
    mediators.mapView<ChangePasword, ChangePasswordMediator>();
    // Settings and about.
    mediators.mapView<Configuration, ConfigurationMediator>();
    // This covers the about screen itself; its inner pages derive from AboutInnerBase and are told
    // apart in mapMatchers.
    mediators.mapView<About, AboutMediator>();
    // Filter choice and editing.
    mediators.mapView<ProductsView, ProductsMediator>();
    // BrandsView also belongs to this group but is matched in mapMatchers, because MyCustomFilters
    // needs its own mediator.
    mediators.mapView<Subcategories, SubcategoriesMediator>();
}

// allOf asks for every type listed and noneOf rejects a view that has any of its types. A
// MyAccount is also a RegisterForm, so without the noneOf it would satisfy two matchers at once. A
// new subclass with its own mediator therefore needs two changes: a matcher of its own and an
// entry in the noneOf of its base.
void MainConfig::mapMatchers(platform::Context &context)
{
    // Subclass views that select their mediator: the base view's matcher excludes every subclass.
    platform::MediatorMap &mediators = context.mediatorMap();

    // The account form: the registration, my account, and the bare form.
    mediators.mapMatcher<RegisterFormMediator>(
        platform::TypeMatcher::allOf<RegisterForm>().noneOf<Register, MyAccount>());
    mediators.mapMatcher<RegisterMediator>(platform::TypeMatcher::allOf<Register>());
    // Register and MyAccount are each identified by their own class, so the base needs no mention.
    mediators.mapMatcher<MyAccountMediator>(platform::TypeMatcher::allOf<MyAccount>());
    // The three promotion lists.
    mediators.mapMatcher<PromotionsMediator>(
        platform::TypeMatcher::allOf<Promotions>().noneOf<MySornalia, AllPromotions, MyFavorites>());
    // Both types must hold. A MySornalia view is rejected by the matcher above and fails the two
    // below, which leaves this mediator as its only match.
    mediators.mapMatcher<MySornaliaMediator>(platform::TypeMatcher::allOf<Promotions, MySornalia>());
    mediators.mapMatcher<AllPromotionsMediator>(platform::TypeMatcher::allOf<Promotions, AllPromotions>());
    mediators.mapMatcher<FavoritesPromotionsMediator>(
        platform::TypeMatcher::allOf<Promotions, MyFavorites>());
    // Inner about pages.
    mediators.mapMatcher<AboutInnerMediator>(
        platform::TypeMatcher::allOf<AboutInnerBase>().noneOf<AboutCredits, AboutLegal>());
    // AboutCredits and AboutLegal are excluded from the general inner page above, so each matches
    // just its own line.
    mediators.mapMatcher<CreditsMediator>(platform::TypeMatcher::allOf<AboutInnerBase, AboutCredits>());
    mediators.mapMatcher<LegalMediator>(platform::TypeMatcher::allOf<AboutInnerBase, AboutLegal>());
    // Filter choice and editing.
    mediators.mapMatcher<BrandsMediator>(
        platform::TypeMatcher::allOf<BrandsView>().noneOf<MyCustomFilters>());
    // A plain BrandsView fails this matcher, as it is no MyCustomFilters, and falls to
    // BrandsMediator.
    mediators.mapMatcher<MyCustomFiltersMediator>(
        platform::TypeMatcher::allOf<BrandsView, MyCustomFilters>());
}
