/*
 * Fills the about page with its texts, sizes and colours and answers its presses. initialize()
 * first switches the header to its back mode through events on the home view, then configLayout()
 * dresses the widgets and connects them. The contact label and the logo are served through the
 * event filter, the legal button through its signal, and the header's arrow through an event
 * listened to on the home view. The page pointer is stored once and is what the filter and the
 * back handler check against.
 */
#include "mvcs/mediators/views/AboutMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/system/AddressOpener.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/MainHead.h"
#include "ui/components/PictureElement.h"
#include "ui/components/TextLabel.h"
#include "ui/views/About.h"
#include "ui/views/Home.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/system/AirUtilities.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
const char kFamily[] = "raleway";
const QString kCategory = QStringLiteral("acerca-de");
} // namespace

AboutMediator::AboutMediator() = default;

AboutMediator::~AboutMediator() = default;

// The name "4.2-beta" with a date one second after the epoch gives "Actualización: 4.2.1000". A
// name without "-" is kept whole, and an invalid date counts as 0.
QString AboutMediator::databaseStamp(const QString &versionDatabase, const QDateTime &dateDatabase)
{
    const qint64 ms = dateDatabase.isValid() ? dateDatabase.toMSecsSinceEpoch() : 0;
    return QStringLiteral("Actualización: ") + versionDatabase.section(QLatin1Char('-'), 0, 0) +
           QLatin1Char('.') + QString::number(ms);
}

QUrl AboutMediator::contactAddress(const QString &contact, const QString &email)
{
    QUrl address;
    address.setScheme(QStringLiteral("mailto"));
    address.setPath(contact);
    // The e-mail is the user's own text: encoded, it cannot add recipients or fields to the message.
    const QString body =
        QStringLiteral("Deseo borrar mi cuenta en Sornalia asociada registrada como: ") + email;
    // Only the body is encoded, so the "&" and "=" that separate the fields keep their meaning,
    // while an "&" inside the e-mail becomes "%26".
    address.setQuery(QStringLiteral("subject=Sornalia&body=") +
                     QString::fromLatin1(QUrl::toPercentEncoding(body)));
    return address;
}

void AboutMediator::initialize()
{
    // Stays null when the view is not an About page; nothing is then set up.
    m_view = view<About>();
    if (!m_view)
        return;
    SornaliaEvent hideSearch(SornaliaEvent::ON_CHANGE_SEARCH_STATUS,
                             QVariantMap{{QStringLiteral("show"), false}});
    dispatchOnHome(hideSearch);
    SornaliaEvent backMode(
        SornaliaEvent::ON_CHANGE_SETTINGS_BACK,
        QVariantMap{{QStringLiteral("showBack"), true},
                    {QStringLiteral("title"), text(QStringLiteral("buttons"), QStringLiteral("info"))}});
    dispatchOnHome(backMode);
    configLayout();
    singleton->analytics->trackView(QStringLiteral("about"));
    setHeaderTitle(text(QStringLiteral("buttons"), QStringLiteral("myConfiguration")));
}

void AboutMediator::configLayout()
{
    const ImageLibrary &library = KitMetrics::library();
    About *v = m_view;
    v->vgAboutLayout->setContentsMargins(KitMetrics::px(library.gaps.g03),
                                         KitMetrics::px(library.heights.h10),
                                         KitMetrics::px(library.gaps.g03), 0);
    v->vgAboutLayout->setSpacing(KitMetrics::px(library.gaps.g03));
    // Width and height share one value, which keeps the logo's area square.
    const int side = KitMetrics::px(library.widths.w20);
    v->gLogo->setFixedSize(side, side);
    v->logo->setSource(library.LogoLogin);
    v->logo->setSmooth(true);

    const QString family = QString::fromLatin1(kFamily);
    const struct
    {
        TextLabel *label;
        double size;
    } fonts[] = {{v->txtVersion, library.fontSizes.f04},
                 {v->txtSQL, library.fontSizes.f03},
                 {v->txtAddress, library.fontSizes.f01},
                 {v->txtContact, library.fontSizes.f02}};
    // The font goes on first, because sizeHint() depends on it and the fixed height is taken from
    // that hint.
    for (const auto &item : fonts) {
        item.label->setFont(KitMetrics::font(family, item.size));
        item.label->setFixedHeight(item.label->sizeHint().height());
    }

    const Application &application = *singleton->application;
    // The database date is shown in epoch milliseconds, so two databases with the same name can
    // still be told apart.
    v->txtSQL->setText(databaseStamp(application.versionDatabase, application.dateDatabase));
    v->txtVersion->setText(text(QStringLiteral("labels"), QStringLiteral("version")) +
                           AirUtilities::getAppDetailVersion());
    v->txtAddress->setText(text(QStringLiteral("labels"), QStringLiteral("address")));
    v->txtContact->setText(text(QStringLiteral("labels"), QStringLiteral("contact")));

    // Capitals are made by the rules of the language: "eng" selects English, and any other value
    // Spanish.
    const QLocale locale(singleton->language == QLatin1String("eng") ? QLocale::English : QLocale::Spanish);
    v->btnLegal->setLabel(locale.toUpper(text(QStringLiteral("buttons"), QStringLiteral("legal"))));
    v->btnLegal->setColorBackground(DataValues::COLOR_DARK_BLUE);
    v->btnLegal->setColorStroke(DataValues::COLOR_DARK_BLUE);
    v->btnLegal->setTextColor(DataValues::BRAND_COLOR);
    v->btnLegal->setSingleState(true);

    // These two widgets have their presses picked up in eventFilter(), unlike the button below.
    v->txtContact->installEventFilter(this);
    v->gLogo->installEventFilter(this);
    connect(v->btnLegal, &ButtonSolidBackground::pressed, this, &AboutMediator::onLegal);
    // Without a home view above the page there is no header arrow to answer, so nothing is
    // registered.
    if (Home *home = Home::of(v))
        platform::DisplayEvents::addEventListener(home, SornaliaEvent::ON_BACK, this,
                                                  [this](platform::Event &event) { onBack(event); });
}

// Acts on the left button's press, not its release. Returning true ends the event there, so the
// widget itself does not see a press that was handled; everything else goes on to the base class.
bool AboutMediator::eventFilter(QObject *watched, QEvent *event)
{
    if (m_view && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_view->txtContact) {
            onContact();
            return true;
        }
        if (watched == m_view->gLogo) {
            onLogo();
            return true;
        }
    }
    return SornaliaMediator::eventFilter(watched, event);
}

void AboutMediator::onContact()
{
    platform::AddressOpener::defaultOpener()->open(
        contactAddress(text(QStringLiteral("labels"), QStringLiteral("contact")), singleton->user->email));
    singleton->analytics->trackEvent(kCategory, QStringLiteral("contacto"));
}

void AboutMediator::onLegal()
{
    // The terms page comes from the web root setting; only a web address is handed on.
    const QUrl address(DataValues::URL_LEGAL);
    // QUrl gives the scheme in lower case, so "HTTPS" passes as well. An empty or other address
    // opens nothing, but the press is tracked all the same.
    if (address.scheme() == QLatin1String("https") || address.scheme() == QLatin1String("http"))
        platform::AddressOpener::defaultOpener()->open(address);
    singleton->analytics->trackEvent(kCategory, QStringLiteral("terminos-condiciones"));
}

void AboutMediator::onLogo()
{
    // The count is compared before it is raised: presses one to six see 0 to 5 and the seventh
    // sees 6. The eighth sees 7, so the copy happens once for each page.
    if (clickCount == 6) {
        const User &user = *singleton->user;
        // Without a device the literal text "null" is copied in place of the id.
        const QString copied = user.device.isEmpty() ? QStringLiteral("null") : user.id;
        // The clipboard is written on iOS only; elsewhere the seventh press just counts on.
        if (AirUtilities::isIOS()) {
            if (QClipboard *clipboard = QGuiApplication::clipboard())
                clipboard->setText(copied);
        }
    }
    ++clickCount;
}

void AboutMediator::onBack(platform::Event &event)
{
    About *page = m_view;
    platform::ViewNavigator *navigator = page ? platform::ViewNavigator::of(page) : nullptr;
    // The home view's event may arrive while another page is in front; it is then left untouched
    // for other listeners.
    if (!navigator || navigator->activeView() != page)
        return;
    // The event is claimed before the screen closes, so that later listeners do not act on the
    // same press of the arrow.
    event.preventDefault();
    event.stopImmediatePropagation();
    closeScreen();
}
