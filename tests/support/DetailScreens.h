#pragma once

#include "mvcs/vos/Promotion.h"
#include "support/ScreenFixture.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace platform {
class FakeAddressOpener;
class ViewNavigator;
} // namespace platform

namespace standin {
class SornaliaService;
}

class PromotionDetail;

namespace testsupport {

// The qualified view of a screen name: the views package, else the inner views.
QString screenView(const QString &name);

// The detail screen as the application shows it: a home view with its inner navigator, the
// stand-in service as both service and web site (signed in as the demo account), the address
// opener recording, and delayed calls run at once.
class DetailScreens : public ScreenFixture
{
public:
    DetailScreens();
    ~DetailScreens();

    // The service, web root and account; the window with a home view and its inner navigator, which
    // holds the home view's start section. Dialogs shown until then are not recorded. False when the
    // service could not start.
    bool start();

    // A promotion of the sample kind: "Café Niebla", valid from 5 to 31 January 2015.
    static Promotion samplePromotion(int id = 501);
    // Writes a small picture where the web site serves "img/<folder>/<name>".
    void servePicture(const QString &folder, const QString &name, const QColor &colour = Qt::red);

    // Opens the screen on the inner navigator, its name on the stack, and lets it settle; the screen
    // on top afterwards.
    PromotionDetail *openDetail(const QVariant &data);
    PromotionDetail *openDetail(const Promotion &promotion)
    {
        return openDetail(QVariant::fromValue(promotion));
    }
    PromotionDetail *topDetail() const;
    // Whether the detail screen went back through the home view: the back key reached it (keys heard
    // there), or the home view's own mediator took the screen off with its name.
    bool wentBackThroughHome(const QList<int> &homeKeys) const;

    platform::ViewNavigator *inner = nullptr;
    std::unique_ptr<standin::SornaliaService> service;
    std::shared_ptr<platform::FakeAddressOpener> opener;
};

} // namespace testsupport
