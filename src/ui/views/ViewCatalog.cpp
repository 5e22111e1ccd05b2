/*
 * Ties each screen's qualified name to a function that builds it, in the shared ViewRegistry.
 * Registering creates no screen: add() only hands over a factory, and a widget is made when that
 * factory is called. A new screen needs its header included here and a row in registerAll().
 */
#include "ui/views/ViewCatalog.h"

#include "platform/navigation/ViewRegistry.h"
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
#include "ui/views/Register.h"
#include "ui/views/Subcategories.h"
#include "ui/views/innerViews/AboutCredits.h"
#include "ui/views/innerViews/AboutLegal.h"
#include "ui/views/innerViews/ChangePasword.h"

#include <QVariant>

namespace {

// V must be a QWidget that can be built without arguments. The factory ignores the data it is
// passed and returns a new widget with no parent, so the receiver has to give it one or delete it.
template <class V>
void add(const QString &qualifiedName)
{
    platform::ViewRegistry::instance().registerView(qualifiedName,
                                                    [](const QVariant &) -> QWidget * { return new V; });
}

} // namespace

void ViewCatalog::registerAll()
{
    static bool done = false;
    if (done)
        return;
    // Set before the first row, so a call arriving while the rows are being added returns as well.
    done = true;
    // One row per screen.
    add<Home>(view(QStringLiteral("Home")));
    add<PromotionDetail>(view(QStringLiteral("PromotionDetail")));
    add<Login>(view(QStringLiteral("Login")));
    // The string is the lookup key, here "ui.views.innerViews.ChangePasword", so its spelling must
    // match what callers ask for.
    add<ChangePasword>(innerView(QStringLiteral("ChangePasword")));
    add<Register>(view(QStringLiteral("Register")));
    add<MyAccount>(view(QStringLiteral("MyAccount")));
    add<MySornalia>(view(QStringLiteral("MySornalia")));
    add<AllPromotions>(view(QStringLiteral("AllPromotions")));
    add<MyFavorites>(view(QStringLiteral("MyFavorites")));
    // Settings and about.
    add<Configuration>(view(QStringLiteral("Configuration")));
    add<About>(view(QStringLiteral("About")));
    add<AboutCredits>(innerView(QStringLiteral("AboutCredits")));
    add<AboutLegal>(innerView(QStringLiteral("AboutLegal")));
    // Filter choice and editing.
    add<BrandsView>(view(QStringLiteral("BrandsView")));
    add<ProductsView>(view(QStringLiteral("ProductsView")));
    add<MyCustomFilters>(view(QStringLiteral("MyCustomFilters")));
    add<Subcategories>(view(QStringLiteral("Subcategories")));
}
