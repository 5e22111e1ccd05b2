#pragma once

// The local database as the load commands see it. Each operation reads its inputs from the model and
// the key-value store and answers later, once, with a SornaliaQueryEvent on the context bus (or not at
// all when its statement fails).
class IDataBaseService
{
public:
    virtual ~IDataBaseService() = default;

    virtual void loadStoreCategories() = 0;
    virtual void loadBrands() = 0;
    virtual void loadSubCategories() = 0;
    virtual void loadPromotions() = 0;
    virtual void loadAllPromotions() = 0;
    virtual void loadFavoritesPromotions() = 0;
    virtual void loadPromotionsSlider() = 0;
    virtual void loadCities() = 0;
    virtual void loadStates() = 0;
    virtual void loadCitiesDetail() = 0;
    virtual void loadCitiesDetailByName() = 0;
};
