#include "ui/views/ViewCatalog.h"

#include "platform/navigation/ViewRegistry.h"
#include "ui/views/BrandsView.h"
#include "ui/views/Home.h"
#include "ui/views/MyCustomFilters.h"
#include "ui/views/ProductsView.h"
#include "ui/views/Subcategories.h"

#include <QVariant>

namespace {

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
    done = true;
    // One row per screen.
    add<Home>(view(QStringLiteral("Home")));
    // Filter choice and editing.
    add<BrandsView>(view(QStringLiteral("BrandsView")));
    add<ProductsView>(view(QStringLiteral("ProductsView")));
    add<MyCustomFilters>(view(QStringLiteral("MyCustomFilters")));
    add<Subcategories>(view(QStringLiteral("Subcategories")));
}
