#pragma once

#include "mvcs/mediators/views/base/SornaliaMediator.h"
#include "mvcs/vos/Category.h"

#include <QList>
#include <QString>

class Home;
class ProductsView;
class SornaliaEvent;

namespace platform {
class Event;
}

// The first-time category choice. Its next button keeps the chosen categories with all their
// subcategories, sends the whole first-time choice to the service and completes the log-in on the
// user's own promotion list.
class ProductsMediator : public SornaliaMediator
{
    Q_OBJECT
public:
    void initialize() override;

    QList<Category> arrayCategories;
    QString filterText;
    QList<Category> categories;
    QList<Subcategory> subcategories;
    // Finished filter requests of the social-network road, 0 to 2.
    int filterStep = 0;

private:
    ProductsView *productsView() const;
    void alert(const QString &messageKey);
    void moveContent(bool open);
    void showCategories();

    void onNext();
    void sendSocialFilters();
    void onBrandsSaved();
    void onCategoriesSaved();
    void onSocialFilterFailed();
    void onLoginFiltersFailed(platform::Event &event);
    void completeLogin();
};
