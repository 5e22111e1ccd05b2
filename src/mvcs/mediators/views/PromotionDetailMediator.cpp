/*
 * Turns the data behind a detail view into one promotion and keeps its own copy in m_promotion,
 * which the texts, logo, picture, links and tracking read. initialize takes that data, makes the
 * model's selected promotion agree with it and builds the menu; then loadDetail fills the view,
 * and layoutView sizes it and attaches the listeners. A later promotion for the same screen comes
 * through the model's reloadPromoDetail callback, which repeats the filling but not the layout.
 * The model's pushPromotionId, with -1 for none, decides which way back is taken.
 */
#include "mvcs/mediators/views/PromotionDetailMediator.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/events/SornaliaEvent.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/system/Backup.h"
#include "platform/tween/Tweener.h"
#include "ui/components/ImagePromotionWatermark.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/PictureElement.h"
#include "ui/components/PromotionIconMenu.h"
#include "ui/views/Home.h"
#include "ui/views/PromotionDetail.h"
#include "ui/views/ViewCatalog.h"
#include "utilities/DateUtilities.h"
#include "utilities/PromotionLinks.h"
#include "utilities/analytics/GoogleAnalyticsNative.h"
#include "utilities/data/FileOperations.h"
#include "utilities/data/MediaLoader.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "utilities/events/WhileAlive.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QString kName = QStringLiteral("PromotionDetail");

// "05 de ENE. de 2015", whatever the language.
QString dateText(const QDateTime &date)
{
    return DateUtilities(date, QStringLiteral("esp-short"))
        .fullDate(QStringLiteral(" de "), false, true, true);
}

// Encodes one bare file name as the last part of an address: "logo x.png" becomes "logo%20x.png".
// A slash would be encoded as well, so a whole path must not go through here.
QString encodedName(const QString &name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

} // namespace

PromotionIconMenu *PromotionDetailMediator::promotionMenu() const
{
    return m_menu;
}

PromotionDetail *PromotionDetailMediator::detail() const
{
    return view<PromotionDetail>();
}

// The two placeholders must be spelled exactly as they stand in the label text. One that isn't
// found there changes nothing, and its date is then missing from the result.
QString PromotionDetailMediator::validityText(const QDateTime &start, const QDateTime &end,
                                              const QString &language)
{
    QString validity = Texts::text(u"labels"_s, u"promotionValid"_s, language);
    validity.replace(QLatin1String("&incio&"), dateText(start));
    validity.replace(QLatin1String("&fin&"), dateText(end));
    return validity;
}

// Tells the accepted forms apart by their exact meta type, so a QVariant of another type gives no
// promotion even if Qt could convert it. A shared pointer that is null counts as no data too.
std::optional<Promotion> PromotionDetailMediator::promotionFrom(const QVariant &data)
{
    if (!data.isValid() || data.isNull())
        return std::nullopt;
    if (data.metaType() == QMetaType::fromType<Promotion>())
        return data.value<Promotion>();
    if (data.metaType() == QMetaType::fromType<QSharedPointer<Promotion>>()) {
        const auto shared = data.value<QSharedPointer<Promotion>>();
        return shared ? std::optional<Promotion>(*shared) : std::nullopt;
    }
    if (data.metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    // A record with the promotion's fields.
    const QVariantMap record = data.toMap();
    // The record is matched by property name. A key that is missing leaves the field at its
    // default, so an empty map still gives a promotion, with default fields, and not nullopt.
    Promotion promotion;
    const QMetaObject &meta = Promotion::staticMetaObject;
    // Starts at propertyOffset to visit the properties that Promotion itself declares. A field
    // added to the class as a property is therefore read from records without a change here.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const auto found = record.constFind(QString::fromLatin1(property.name()));
        if (found == record.constEnd())
            continue;
        QVariant value = *found;
        // convert changes the value in place to the property's type, so that a number can arrive
        // as text. If it fails, the field isn't written and keeps its default.
        if (value.convert(property.metaType()))
            property.writeOnGadget(&promotion, value);
    }
    return promotion;
}

void PromotionDetailMediator::initialize()
{
    PromotionDetail *view = detail();
    if (!view)
        return;
    // The data is read before anything is built, so the early return below leaves no menu,
    // listener or callback behind.
    const std::optional<Promotion> data = promotionFrom(platform::ViewNavigator::dataOf(view));
    if (!data) {
        // Nothing to show: the screen goes again with its name and uncovers the last one, which
        // was opened by name and so is a screen that exists.
        closeScreen();
        return;
    }
    m_promotion = *data;
    m_showsPushed = singleton->pushPromotionId != -1;
    // The action buttons act on the selected promotion: it must be the one shown.
    if (!singleton->selectedPromotion || singleton->selectedPromotion->idPromocion != m_promotion.idPromocion)
        singleton->selectedPromotion = QSharedPointer<Promotion>::create(m_promotion);

    // The menu has to exist before layoutView runs, because that sets its line gap without testing
    // for it.
    m_menu = new PromotionIconMenu(view->vgFooter);
    m_menu->setObjectName(QStringLiteral("promotionMenu"));
    view->vgFooter->layout()->addWidget(m_menu);

    loadDetail();
    layoutView();

    // The model keeps this callback, and the lambda captures this mediator, so it is tied to the
    // mediator's life by whileAlive.
    singleton->reloadPromoDetail = whileAlive(this, [this] { reloadDetail(); });
    changeHeader();

    if (GoogleAnalyticsNative *analytics = singleton->analytics.get()) {
        analytics->trackView(QStringLiteral("detalle-promocion"));
        analytics->trackEvent(QStringLiteral("promocion"), QStringLiteral("detalle-promo"),
                              m_promotion.marca);
        analytics->trackEvent(QStringLiteral("promocion"), QStringLiteral("detalle-promo-id"),
                              QString::number(m_promotion.idPromocion) + m_promotion.marca);
    }
}

void PromotionDetailMediator::destroy()
{
    singleton->loadingPushPromotion = false;
    // Uses the state noted when the promotion was shown: a screen opened from a list leaves the
    // model's id untouched, even if a pushed promotion has set it in the meantime.
    if (m_showsPushed)
        singleton->pushPromotionId = -1;
    if (singleton->analytics)
        singleton->analytics->trackEvent(QStringLiteral("click"), QStringLiteral("boton"),
                                         QStringLiteral("detalle-promo-salir"));
}

// Runs at the first showing and again at each reload, so it holds what depends on the promotion
// and attaches no listeners to the view. m_promotion must be set before the call.
void PromotionDetailMediator::loadDetail()
{
    PromotionDetail *view = detail();
    if (!view)
        return;
    singleton->dateUtils = DateUtilities(m_promotion.finPromocion(), QStringLiteral("esp-short"));
    const QString validity =
        validityText(m_promotion.inicioPromocion(), m_promotion.finPromocion(), singleton->language);
    if (singleton->imageLibrary)
        view->gDescription->setFixedHeight(KitMetrics::px(singleton->imageLibrary->heights.h38));
    view->txtTitulo->setText(m_promotion.titulo);
    view->txtDescription->setText(m_promotion.detalle);
    view->txtVigence->setText(validity);
    showLogo();
    loadPicture();
    singleton->addViewedPromotion(m_promotion.idPromocion);
    // A reload can bring a promotion of another store, and the title in the header has to follow
    // it.
    changeHeader();

    if (singleton->loadingPushPromotion) {
        platform::Tweener &tweener = platform::Tweener::instance();
        // Pending calls go first, so that the reset left by an earlier load can't clear the flag
        // too soon for this one. The delay then counts from the latest load.
        tweener.killAll();
        SingletonSornalia *model = singleton;
        // Owned by the model's dialogs, so that the call ends with the model.
        tweener.delayedCall(4, model->dialogs.get(), [model] { model->loadingPushPromotion = false; });
    }
}

// Chooses between the logo file kept on the device and its address on the server, and writes the
// result back into the promotion. The next run may therefore start from an address instead of a
// plain name, and both have to lead to the same file.
void PromotionDetailMediator::showLogo()
{
    const QString source = m_promotion.imagenMarca();
    QString last = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    // A logo resolved before is an address whose name is percent-encoded.
    if (source.contains(QLatin1String("://")))
        last = QUrl::fromPercentEncoding(last.toUtf8());
    const QString name = FileOperations::plainFileName(last);
    QString address;
    if (!name.isEmpty()) {
        const QString file = FileOperations::resolveTarget(DataValues::IMAGES_LOCAL_BRANDS_DETAIL + name);
        platform::Backup::excludeFromBackups(file);
        address = QFileInfo(file).isFile()
                      ? QUrl::fromLocalFile(file).toString()
                      : DataValues::HOME_DOMAIN + DataValues::IMAGES_SERVER_BRANDS + encodedName(name);
    }
    m_promotion.setImagenMarca(address);
    // The selected promotion is a separate object, so it gets the address too, but only while it
    // is still the one shown here.
    if (singleton->selectedPromotion && singleton->selectedPromotion->idPromocion == m_promotion.idPromocion)
        singleton->selectedPromotion->setImagenMarca(address);
    detail()->watermark->setImage(address);
}

void PromotionDetailMediator::loadPicture()
{
    PromotionDetail *view = detail();
    // The old picture goes at once. If the new load fails, the place stays empty and doesn't show
    // another promotion's picture.
    view->promotion->clear();
    // One loader with one pair of listeners serves all loads of this screen. Creating it at each
    // reload would leave the earlier ones alive as children of the mediator.
    if (!m_loader) {
        auto *loader = new MediaLoader(this);
        m_loader = loader;
        loader->addEventListener(MediaLoader::AL_CARGAR_MEDIA, this, [this, loader](platform::Event &) {
            if (PromotionDetail *shown = detail())
                shown->promotion->setImage(loader->cargador_uld);
            m_progress.close();
        });
        loader->addEventListener(MediaLoader::AL_ERROR_MEDIA, this, [this](platform::Event &) {
            m_progress.close();
            if (singleton->analytics)
                singleton->analytics->trackException(QStringLiteral("detalle-promo-falla-imagen"), false);
        });
    }
    // Loaded again at every showing, also for the same address: its outcome closes the progress it
    // opens, which takes over the one a pushed promotion put up for it.
    m_progress =
        singleton->dialogs->openProgress(text(QStringLiteral("alerts"), QStringLiteral("loading")),
                                         text(QStringLiteral("alerts"), QStringLiteral("loadingImages")));
    m_loader->loadMediaFrom(DataValues::HOME_DOMAIN + DataValues::IMAGES_PROMOTIONS +
                            encodedName(FileOperations::plainFileName(m_promotion.imagen)));
}

void PromotionDetailMediator::layoutView()
{
    PromotionDetail *view = detail();
    const ImageLibrary *library = singleton->imageLibrary.get();
    // Without a library the sizes and fonts stay as the view set them, but the listeners below are
    // still attached, so the screen can be left.
    if (library) {
        const int gap = KitMetrics::px(library->gaps.g09);
        const int inset = KitMetrics::px(library->heights.h13);
        view->contentImagePromotion->setFixedHeight(KitMetrics::px(library->heights.h25));
        view->vgPromotion->layout()->setContentsMargins(gap, inset, gap, inset);
        view->vgPromotion->layout()->setSpacing(KitMetrics::px(library->heights.h22));
        view->vgVigence->layout()->setContentsMargins(gap, 0, gap, inset);
        m_menu->setLinesGap(library->heights.h22);
        view->txtTitulo->setFont(KitMetrics::font(QStringLiteral("raleway"), library->fontSizes.f01));
        view->txtDescription->setFont(
            KitMetrics::font(QStringLiteral("ralewayLight"), library->fontSizes.f02));
        view->txtVigence->setFont(KitMetrics::font(QStringLiteral("raleway"), library->fontSizes.f08));
    }

    view->txtTitulo->installEventFilter(this);
    view->contentImagePromotion->installEventFilter(this);
    if (QWidget *homeView = home()) {
        platform::DisplayEvents::addEventListener(homeView, SornaliaEvent::ON_BACK, this,
                                                  [this](platform::Event &event) { onBack(event); });
    }
    addViewListener<platform::KeyboardEvent>(
        platform::KeyboardEvent::KEY_DOWN, std::function<void(platform::KeyboardEvent &)>(
                                               [this](platform::KeyboardEvent &event) { onBackKey(event); }));
}

void PromotionDetailMediator::changeHeader()
{
    SornaliaEvent event(
        SornaliaEvent::ON_CHANGE_SETTINGS_BACK,
        QVariantMap{{QStringLiteral("showBack"), true}, {QStringLiteral("title"), m_promotion.marca}});
    dispatchOnHome(event);
}

// Whoever calls this through the model sets selectedPromotion first; the copy here is then taken
// from it. The push state is read again because a pushed promotion can replace one opened from a
// list, which changes the way back.
void PromotionDetailMediator::reloadDetail()
{
    if (!singleton->selectedPromotion)
        return;
    m_promotion = *singleton->selectedPromotion;
    m_showsPushed = singleton->pushPromotionId != -1;
    // The screen's data too, so that it shows this promotion again when it is uncovered.
    PromotionDetail *view = detail();
    platform::ViewNavigator *navigator = view ? platform::ViewNavigator::of(view) : nullptr;
    // setActiveData writes to whichever view is on top, so with another screen above this one the
    // call would overwrite that screen's data.
    if (navigator && navigator->activeView() == view)
        navigator->setActiveData(QVariant::fromValue(m_promotion));
    loadDetail();
}

// Serves both the back event heard on the home view and the device's back key. Without a navigator
// it returns before touching the event.
void PromotionDetailMediator::onBack(platform::Event &event)
{
    PromotionDetail *view = detail();
    platform::ViewNavigator *navigator = view ? platform::ViewNavigator::of(view) : nullptr;
    if (!navigator)
        return;
    // No other handler of this back runs.
    event.preventDefault();
    event.stopImmediatePropagation();
    singleton->loadingPushPromotion = false;
    if (singleton->pushPromotionId == -1) {
        // Opened from a list: the home view takes this screen off together with its name.
        platform::KeyboardEvent back(platform::KeyboardEvent::KEY_DOWN, DataValues::ANDROID_BACK_BUTTON);
        dispatchOnHome(back);
        return;
    }
    // A pushed promotion leads to a fresh screen of the last section, never to a sub-screen: this
    // screen and the sub-screens under it go with their names, and the section is built anew.
    singleton->pushPromotionId = -1;
    static const QStringList subScreens{QStringLiteral("Subcategories"), QStringLiteral("About"),
                                        QStringLiteral("ChangePasword"), kName};
    closeScreensNamed(subScreens);
}

void PromotionDetailMediator::onBackKey(platform::KeyboardEvent &event)
{
    if (event.keyCode() != DataValues::ANDROID_BACK_BUTTON)
        return;
    event.preventDefault();
    // Stopped here as well as in onBack, so that the key stays consumed even when onBack finds no
    // navigator and returns early.
    event.stopImmediatePropagation();
    onBack(event);
}

// The title reacts to a full click, the picture already to the press. Events that aren't used
// return false and go on to their widget.
bool PromotionDetailMediator::eventFilter(QObject *watched, QEvent *event)
{
    PromotionDetail *view = detail();
    if (!view)
        return false;
    if (watched == view->txtTitulo) {
        // A click: pressed and released on the title.
        if (event->type() == QEvent::MouseButtonPress) {
            m_titlePressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
            return m_titlePressed;
        }
        if (event->type() == QEvent::MouseButtonRelease && m_titlePressed) {
            m_titlePressed = false;
            // The release also reaches the title when the pointer has left it. Then the click is
            // dropped: the event is consumed and the pressed state cleared, but no link opens.
            if (view->txtTitulo->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
                openTitleLink();
            return true;
        }
    } else if (watched == view->contentImagePromotion && event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        openPictureLink();
        return true;
    }
    return false;
}

void PromotionDetailMediator::openTitleLink()
{
    // An address of up to 3 characters counts as none, and the title then leads to the home
    // domain. "ab.es", with 5, is opened after withScheme.
    const QString link = m_promotion.url.size() > 3 ? m_promotion.url : DataValues::HOME_DOMAIN;
    PromotionLinks::openWebAddress(PromotionLinks::withScheme(link));
    trackPromotion(QStringLiteral("detalle-promo-titulo"));
}

void PromotionDetailMediator::openPictureLink()
{
    // The limit is higher than for the title, and there is no substitute: with "ab.es" the picture
    // opens nothing. The touch is tracked in either case.
    if (m_promotion.url.size() > 5)
        PromotionLinks::openWebAddress(m_promotion.url);
    trackPromotion(QStringLiteral("detalle-promo-banner"));
}

// Sends two events, one by store and one by promotion. The second label joins id and store without
// a separator, so id 42 of store "Sol" gives "42Sol".
void PromotionDetailMediator::trackPromotion(const QString &action)
{
    if (GoogleAnalyticsNative *analytics = singleton->analytics.get()) {
        analytics->trackEvent(QStringLiteral("promocion"), action, m_promotion.marca);
        analytics->trackEvent(QStringLiteral("promocion"), action + QStringLiteral("-id"),
                              QString::number(m_promotion.idPromocion) + m_promotion.marca);
    }
}
