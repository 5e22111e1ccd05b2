#include "support/ScreenFixture.h"

#include "mvcs/MainConfig.h"
#include "platform/mvcs/Context.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/runtime/Clock.h"
#include "standin/PromotionsDatabase.h"
#include "ui/views/Home.h"
#include "ui/views/ViewCatalog.h"
#include "vo/DataValues.h"

#include <QDir>

namespace testsupport {

ScreenFixture::ScreenFixture()
{
    // Screens ask the service and the web site on their own (the home view checks the version):
    // until a test starts a stand-in, those requests go to a loopback port that refuses them.
    DataValues::setServiceRoot(QStringLiteral("http://127.0.0.1:9/"));
    DataValues::setWebRoot(QStringLiteral("http://127.0.0.1:9/"));
    ViewCatalog::registerAll();
    const QString folder = dir.filePath(QStringLiteral("sornalia/data/sql"));
    QDir().mkpath(folder);
    databasePath = folder + QStringLiteral("/sample.sqlite");
    standin::PromotionsDatabase::sample(databasePath, platform::Clock::now());
}

ScreenFixture::~ScreenFixture()
{
    closeScreens();
}

void ScreenFixture::openScreens()
{
    closeScreens();
    openWindow();
    m_context = std::make_unique<platform::Context>(root, std::make_unique<MainConfig>());
    m_context->startup();
    stage = &m_context->stage();
    root->show();
    flush();
}

void ScreenFixture::closeScreens()
{
    // The context owns the stage: forget it before the window goes.
    navigator = nullptr;
    home = nullptr;
    m_context.reset();
    stage = nullptr;
    delete root;
    root = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

platform::ViewNavigator *ScreenFixture::openNavigator()
{
    if (!root)
        openScreens();
    navigator = new platform::ViewNavigator(root);
    navigator->setGeometry(root->rect());
    navigator->show();
    flush();
    return navigator;
}

Home *ScreenFixture::openHome(const QVariant &data)
{
    if (!navigator)
        openNavigator();
    navigator->pushView(ViewCatalog::view(QStringLiteral("Home")), data);
    flush();
    flush();
    home = qobject_cast<Home *>(navigator->activeView());
    return home;
}

QWidget *ScreenFixture::innerTop() const
{
    platform::ViewNavigator *inner = innerNavigator(home);
    return inner ? inner->activeView() : nullptr;
}

platform::ViewNavigator *innerNavigator(const QWidget *home)
{
    return home ? home->findChild<platform::ViewNavigator *>(QStringLiteral("navegacion")) : nullptr;
}

} // namespace testsupport
