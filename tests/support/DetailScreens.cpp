/*
 * Runs promotion detail screens on a home view's inner navigator, with a local service answering
 * as both service and web site. The constructor replaces two process-wide settings, the default
 * address opener and the tween time scale, and the destructor puts them back. start() brings up
 * the service, the addresses, the account and the home view, and leaves the navigator in inner.
 * openDetail() pushes on inner without checking it, so start() must have returned true first.
 */
#include "support/DetailScreens.h"

#include "models/SingletonSornalia.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/navigation/ViewRegistry.h"
#include "platform/system/AddressOpener.h"
#include "platform/system/FakeAddressOpener.h"
#include "platform/tween/Tweener.h"
#include "standin/SornaliaService.h"
#include "ui/views/Home.h"
#include "ui/views/PromotionDetail.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/data/SharedObjectManager.h"
#include "vo/DataValues.h"

#include <QDir>
#include <QImage>

namespace testsupport {

// The second form is returned without being looked up, so a name registered under neither still
// gives a string.
QString screenView(const QString &name)
{
    const QString view = ViewCatalog::view(name);
    return platform::ViewRegistry::instance().contains(view) ? view : ViewCatalog::innerView(name);
}

// The process default and the opener member share one object, so a test can read from the member
// what the screens asked to open.
DetailScreens::DetailScreens() : opener(std::make_shared<platform::FakeAddressOpener>())
{
    platform::AddressOpener::setDefaultOpener(opener);
    platform::Tweener::instance().setTimeScale(0);
}

DetailScreens::~DetailScreens()
{
    // Screens close while the opener, the tweener and the service are still in place. The base
    // destructor closes them again and finds null pointers, which is harmless.
    closeScreens();
    platform::Tweener::instance().reset();
    platform::AddressOpener::setDefaultOpener(nullptr);
    service.reset();
}

bool DetailScreens::start()
{
    service = std::make_unique<standin::SornaliaService>(dir.filePath(QStringLiteral("service")));
    if (!service->start())
        return false;
    const QString root = service->root().toString();
    // The chain stops at the first refused address, leaving the later ones as they were.
    if (!DataValues::setServiceRoot(root) || !DataValues::setWebRoot(root) ||
        !DataValues::setXmlNamespace(service->xmlNamespace()))
        return false;
    // Account and language are in the model before openHome(), because the home view's mediator
    // starts during that call.
    model->user->email = standin::SornaliaService::DEMO_EMAIL;
    model->user->password = standin::SornaliaService::DEMO_PASSWORD;
    model->saveUserProfile();
    model->language = QStringLiteral("esp");

    openHome();
    // The home view's own mediator puts its navigator in place when there is one; otherwise the
    // frame gets one here, as that mediator would.
    const auto navigators = home->findChildren<platform::ViewNavigator *>();
    if (navigators.isEmpty()) {
        // The container gets its size first, since the navigator copies its geometry from the
        // container's rectangle.
        home->vgContentHome->setGeometry(home->rect());
        inner = new platform::ViewNavigator(home->vgContentHome);
        // innerNavigator() searches by this object name, so innerTop() depends on it.
        inner->setObjectName(QStringLiteral("navegacion"));
        inner->setGeometry(home->vgContentHome->rect());
        inner->show();
    } else {
        inner = navigators.first();
    }
    flush();
    // The home view's start section may have shown and closed its own progress; the tests look at
    // what the detail screen shows from here on.
    dialogs.shown.clear();
    return true;
}

Promotion DetailScreens::samplePromotion(int id)
{
    Promotion promotion;
    promotion.idPromocion = id;
    promotion.idTienda = 4;
    promotion.titulo = QStringLiteral("2x1 en café de olla");
    promotion.detalle = QStringLiteral("Todos los martes, en cualquier tamaño.");
    promotion.descripcion = QStringLiteral("Café de olla al 2x1");
    promotion.marca = QStringLiteral("Café Niebla");
    promotion.twitter = QStringLiteral("@cafeniebla");
    promotion.url = QStringLiteral("https://cafeniebla.example/martes");
    promotion.imagen = QStringLiteral("promo501.png");
    promotion.setImagenMarca(QStringLiteral("cafe_niebla.png"));
    // Both instants are local time. Ending at 23:59:59 keeps the whole of 31 January inside the
    // period.
    promotion.setInicioPromocion(QDateTime(QDate(2015, 1, 5), QTime(9, 0)));
    promotion.setFinPromocion(QDateTime(QDate(2015, 1, 31), QTime(23, 59, 59)));
    return promotion;
}

void DetailScreens::servePicture(const QString &folder, const QString &name, const QColor &colour)
{
    // The path lies under the same "service" folder that start() hands to the service.
    const QString path = dir.filePath(QStringLiteral("service/img/") + folder);
    QDir().mkpath(path);
    QImage picture(64, 40, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(path + QLatin1Char('/') + name, "PNG");
}

PromotionDetail *DetailScreens::openDetail(const QVariant &data)
{
    // As a list or the home view opens it: by name, the name going on the stack with the screen.
    model->stackNavigationName.append(QStringLiteral("PromotionDetail"));
    inner->pushView(ViewCatalog::view(QStringLiteral("PromotionDetail")), data);
    flush();
    flush();
    return topDetail();
}

// Null before start(), and also when a different kind of screen is on top.
PromotionDetail *DetailScreens::topDetail() const
{
    return inner ? qobject_cast<PromotionDetail *>(inner->activeView()) : nullptr;
}

bool DetailScreens::wentBackThroughHome(const QList<int> &homeKeys) const
{
    // The list must hold exactly one back key: two presses match neither test and give false. With
    // no key heard, both the screen and its name on the stack must be gone.
    if (homeKeys == QList<int>{DataValues::ANDROID_BACK_BUTTON})
        return true;
    return homeKeys.isEmpty() && !topDetail() &&
           !model->stackNavigationName.contains(QStringLiteral("PromotionDetail"));
}

} // namespace testsupport
