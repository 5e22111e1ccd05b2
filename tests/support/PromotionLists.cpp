/*
 * Opens promotion list sections on a screen fixture and waits for their data. openListScreens()
 * prepares the user, web root and window, then openSection() pushes one section and watches the
 * model's promotion list for the answer.
 */
#include "support/PromotionLists.h"

#include "models/SingletonSornalia.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/navigation/ViewRegistry.h"
#include "platform/tween/Tweener.h"
#include "support/ScreenFixture.h"
#include "ui/views/Promotions.h"
#include "ui/views/ViewCatalog.h"
#include "vo/DataValues.h"

#include <QWidget>
#include <QtTest>

namespace testsupport {

namespace {

class StandInView : public QWidget
{
public:
    using QWidget::QWidget;
};

} // namespace

void registerStandIn(const QString &name)
{
    // Checking first keeps a real screen already registered under this name.
    if (!platform::ViewRegistry::instance().contains(name))
        platform::ViewRegistry::instance().registerView(
            name, [](const QVariant &) -> QWidget * { return new StandInView; });
}

bool openListScreens(ScreenFixture &fx)
{
    fx.resetUser();
    if (!DataValues::setWebRoot(QStringLiteral("http://127.0.0.1:9/")))
        return false;
    platform::Tweener::instance().setTimeScale(0);
    fx.openScreens();
    return true;
}

Promotions *openSection(ScreenFixture &fx, const QString &name)
{
    SingletonSornalia *model = fx.model;
    // Emptied before the push, so that a value left by an earlier section cannot end the wait
    // below.
    model->allPromotionsArray.reset();
    if (!fx.navigator)
        fx.openNavigator();
    if (!fx.navigator->pushView(ViewCatalog::view(name)))
        return nullptr;
    auto *view = qobject_cast<Promotions *>(fx.navigator->activeView());
    // The view is checked first, so a wrong screen fails at once instead of after five seconds.
    if (!view || !QTest::qWaitFor([model] { return model->allPromotionsArray.has_value(); }, 5000))
        return nullptr;
    fx.flush();
    return view;
}

} // namespace testsupport
