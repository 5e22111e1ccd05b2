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
#include "mvcs/mediators/views/BrandsMediator.h"
#include "mvcs/mediators/views/MyCustomFiltersMediator.h"
#include "mvcs/mediators/views/ProductsMediator.h"
#include "mvcs/mediators/views/SubcategoriesMediator.h"
#include "mvcs/models/DataBaseModel.h"
#include "mvcs/services/DataBaseService.h"
#include "platform/mvcs/Context.h"
#include "ui/views/BrandsView.h"
#include "ui/views/MyCustomFilters.h"
#include "ui/views/ProductsView.h"
#include "ui/views/Subcategories.h"

void MainConfig::configure(platform::Context &context)
{
    mapCommands(context);
    mapInjections(context);
    mapMediators(context);
    mapMatchers(context);
}

void MainConfig::mapCommands(platform::Context &context)
{
    platform::CommandMap &commands = context.commandMap();
    // Requests: only a SornaliaEvent of the type starts its load.
    commands.mapEvent<LoadloadCitiesDetailByNameCommand, SornaliaEvent>(
        SornaliaEvent::LOAD_CITIES_DETAILED_BY_NAME);
    commands.mapEvent<LoadCitiesDetailCommand, SornaliaEvent>(SornaliaEvent::LOAD_CITIES_DETAILED);
    commands.mapEvent<LoadCitiesCommand, SornaliaEvent>(SornaliaEvent::LOAD_CITIES);
    commands.mapEvent<LoadStatesCommand, SornaliaEvent>(SornaliaEvent::LOAD_SATES);
    commands.mapEvent<LoadStoreCategoriesCommand, SornaliaEvent>(SornaliaEvent::LOAD_STORE_CATEGORIES);
    commands.mapEvent<LoadBrandsCommand, SornaliaEvent>(SornaliaEvent::LOAD_BRANDS);
    commands.mapEvent<LoadSubcategoriesCommand, SornaliaEvent>(SornaliaEvent::LOAD_SUBCATEGORIES);
    commands.mapEvent<LoadPromotionsCommand, SornaliaEvent>(SornaliaEvent::LOAD_PROMOTIONS);
    commands.mapEvent<LoadFavoritesPromotionsCommand, SornaliaEvent>(
        SornaliaEvent::LOAD_FAVORITES_PROMOTIONS);
    commands.mapEvent<LoadAllPromotionsCommand, SornaliaEvent>(SornaliaEvent::LOAD_ALL_PROMOTIONS);
    commands.mapEvent<LoadPromotionsSliderCommand, SornaliaEvent>(SornaliaEvent::LOAD_PROMOTIONS_SLIDER);

    // Answers: only a SornaliaQueryEvent of the type reaches the relay model.
    commands.mapEvent<UpdateCitiesDetailCommand, SornaliaQueryEvent>(
        SornaliaQueryEvent::CITIES_DETAIL_EXECUTED);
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
    platform::Injector &injector = context.injector();
    // One of each for the whole context, made on first use. The bus is the context's own mapping.
    injector.mapSingleton<IDataBaseService, DataBaseService>();
    injector.mapSingleton<DataBaseModel>();
}

void MainConfig::mapMediators(platform::Context &context)
{
    // One view class, one mediator: mediatorMap().mapView<View, ViewMediator>(). Each screen and
    // component adds its row here as it is built.
    platform::MediatorMap &mediators = context.mediatorMap();
    // Filter choice and editing.
    mediators.mapView<ProductsView, ProductsMediator>();
    mediators.mapView<Subcategories, SubcategoriesMediator>();
}

void MainConfig::mapMatchers(platform::Context &context)
{
    // Subclass views that select their mediator, each with the base view's matcher excluding every
    // subclass: mediatorMap().mapMatcher<M>(platform::TypeMatcher::allOf<Base>().noneOf<Sub...>()).
    // Added with the screens they serve.
    platform::MediatorMap &mediators = context.mediatorMap();
    // Filter choice and editing.
    mediators.mapMatcher<BrandsMediator>(
        platform::TypeMatcher::allOf<BrandsView>().noneOf<MyCustomFilters>());
    mediators.mapMatcher<MyCustomFiltersMediator>(
        platform::TypeMatcher::allOf<BrandsView, MyCustomFilters>());
}
