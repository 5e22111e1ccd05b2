/*
 * Finds a tile's picture in the file cache or on the web and handles the tile's presses, mark and
 * corner icon. iconBrand() reduces the name to a plain file name and schedules loadCached() or,
 * for a missing file, download(); a downloaded picture is saved and iconBrand() is called again,
 * so the logo shown is read from the cache. The ends of the look-up, good or bad, go through
 * report(). The paths must be set before iconBrand(), and subclasses change single steps by
 * overriding the virtual handlers.
 */
#include "ui/components/ButtonBaseImage.h"

#include "models/ImageLibrary.h"
#include "platform/system/Backup.h"
#include "platform/tween/Tweener.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/PictureElement.h"
#include "ui/components/TextLabel.h"
#include "utilities/data/FileOperations.h"
#include "utilities/data/MediaLoader.h"
#include "utilities/data/RequestLoader.h"
#include "vo/DataValues.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QUrl>

Q_LOGGING_CATEGORY(lcTiles, "sornalia.tiles")

ButtonBaseImage::ButtonBaseImage(QWidget *parent)
    : KitWidget(parent), background(new PictureElement(this)), image(new PictureElement(this))
{
    // Drawn bottom to top: the plate, the picture, the tinted frame, the label, the corner icon.
    contenBorder = new QWidget(this);
    border = new PictureElement(contenBorder);
    txtLabel = new TextLabel(this);
    gIconContent = new QWidget(this);
    gIcon = new QWidget(gIconContent);
    icon = new PictureElement(gIcon);
    contenBorder->setObjectName(QStringLiteral("contenBorder"));
    background->setObjectName(QStringLiteral("background"));
    border->setObjectName(QStringLiteral("border"));
    image->setObjectName(QStringLiteral("image"));
    txtLabel->setObjectName(QStringLiteral("txtLabel"));
    gIconContent->setObjectName(QStringLiteral("gIconContent"));
    gIcon->setObjectName(QStringLiteral("gIcon"));
    icon->setObjectName(QStringLiteral("icon"));
    image->setFit(PictureElement::Fit::Contain);
    icon->setFit(PictureElement::Fit::Contain);
    // Presses land on the tile, which tells the icon's from the rest by position.
    for (QWidget *w : {contenBorder, gIconContent, gIcon})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    gIconContent->hide();
    const int side = KitMetrics::px(KitMetrics::library().widths.w14);
    resize(side, side);
}

ButtonBaseImage::~ButtonBaseImage() = default;

QSize ButtonBaseImage::sizeHint() const
{
    const int side = KitMetrics::px(KitMetrics::library().widths.w14);
    return {side, side};
}

void ButtonBaseImage::addedToStage()
{
    onAddedToStage();
}

void ButtonBaseImage::onAddedToStage()
{
    // A look-up started before this point keeps the delay it was scheduled with; configLayout()
    // raises the delay to 1 for those started later.
    delayLoadImage = 0;
    platform::Tweener::instance().tint(contenBorder, QColor::fromRgb(DataValues::COLOR_DARK_GRAY));
    configLayout();
    if (startSelected)
        setSelected(true);
}

void ButtonBaseImage::configLayout()
{
    const ImageLibrary &library = KitMetrics::library();
    // w14 square; a grid narrower than three of them makes its tiles smaller.
    if (!parentWidget() || !parentWidget()->inherits("TileGroup")) {
        // inherits() compares class names from Qt's meta-object, so renaming TileGroup would bring
        // this fixed size back inside the grid.
        const int side = KitMetrics::px(library.widths.w14);
        resize(side, side);
    }
    background->setSource(library.BackgroundBrand);
    border->setSource(library.BorderBrand);
    delayLoadImage = 1;
    txtLabel->setFont(KitMetrics::font(QStringLiteral("bariol"), library.fontSizes.f06));
    txtLabel->setColor(QColor::fromRgb(DataValues::COLOR_GRAY_BUTTON_LABEL));
    txtLabel->setAlignment(Qt::AlignCenter);
    layoutChildren();
}

void ButtonBaseImage::showNameInstead()
{
    // Without its picture a tile would be blank and could not be told from the others.
    const QString name = tileName();
    if (!name.isEmpty() && !image->hasPicture())
        txtLabel->setText(name);
}

void ButtonBaseImage::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutChildren();
}

void ButtonBaseImage::layoutChildren()
{
    const QRect all = rect();
    contenBorder->setGeometry(all);
    background->setGeometry(all);
    border->setGeometry(contenBorder->rect());
    image->setGeometry(all);
    txtLabel->setGeometry(all);
    gIconContent->setGeometry(all);
    // The icon sits centred above the bottom edge: a 100 by 100 tile with a 40 by 30 icon and a
    // margin of 5 puts it at x 30, y 65. gIconContent covers the whole tile from 0,0, so gIcon's
    // geometry also holds in tile coordinates, which mousePressEvent() relies on.
    if (m_hasIcon) {
        const int bottom = KitMetrics::px(KitMetrics::library().gaps.g03);
        const int w = qMin(width(), KitMetrics::px(m_iconSize.width()));
        const int h = qMin(height(), KitMetrics::px(m_iconSize.height()));
        gIcon->setGeometry((width() - w) / 2, height() - bottom - h, w, h);
        icon->setGeometry(gIcon->rect());
    }
}

void ButtonBaseImage::setSelected(bool selected)
{
    m_selected = selected;
    platform::Tweener::instance().tint(
        contenBorder, QColor::fromRgb(selected ? SELECTED_COLOR : DataValues::COLOR_DARK_GRAY));
}

void ButtonBaseImage::setIcon(const QString &source)
{
    // m_hasIcon decides the layout and the hit test as well as the visibility, so an empty source
    // also hands the icon's area back to onClick().
    m_hasIcon = !source.isEmpty();
    icon->setSource(source);
    gIconContent->setVisible(m_hasIcon);
    layoutChildren();
}

void ButtonBaseImage::iconDimension(const QPointF &size)
{
    // Kept unscaled; layoutChildren() converts it with px() and caps it at the tile. A size of 46
    // by 40 with g03 at 6 gives 40 by 40 before scaling.
    m_iconSize = QSizeF(size.x() - KitMetrics::library().gaps.g03, size.y());
    layoutChildren();
}

void ButtonBaseImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        KitWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    if (m_hasIcon && gIcon->geometry().contains(event->position().toPoint()))
        onClickIcon();
    else
        onClick();
}

void ButtonBaseImage::onClick()
{
    setSelected(!m_selected);
}

void ButtonBaseImage::onClickIcon() {}

void ButtonBaseImage::iconBrand(const QString &file)
{
    // Names come from the database: only the plain file name is used, in the cache and the address.
    const QString name = FileOperations::plainFileName(QFileInfo(file).fileName());
    // download() and imageLoaded() build the address and the file path from this name, so it is
    // set before either is scheduled.
    m_imageFile = name;
    // There is nothing to look up, but the tile still has to report, or whoever counts on
    // imageLoadedCallback would wait on.
    if (name.isEmpty()) {
        showNameInstead();
        report();
        return;
    }
    const QString path = FileOperations::resolveTarget(pathLocaltore + name);
    platform::Backup::excludeFromBackups(path);
    auto &tweener = platform::Tweener::instance();
    if (QFile::exists(path))
        tweener.delayedCall(delayLoadImage, this, [this, path] { loadCached(path); });
    else
        tweener.delayedCall(delayLoadImage, this, [this] { download(); });
}

void ButtonBaseImage::loadCached(const QString &path)
{
    auto *loader = new MediaLoader(this);
    // A later loadCached() replaces m_loader; the older loader is still deleted when it finishes,
    // but its result is dropped, so it cannot overwrite the newer one's picture. deleteLater() is
    // used because the loader is still dispatching the event at that moment.
    m_loader = loader;
    loader->addEventListener(MediaLoader::AL_CARGAR_MEDIA, this, [this, loader](platform::Event &) {
        loader->deleteLater();
        if (loader == m_loader)
            onFileLoaded(loader->cargador_uld);
    });
    loader->addEventListener(MediaLoader::AL_ERROR_MEDIA, this, [this, loader](platform::Event &) {
        loader->deleteLater();
        if (loader == m_loader)
            onError();
    });
    loader->loadMediaFrom(path);
}

void ButtonBaseImage::download()
{
    // The name is percent-encoded on its own: "a b.png" is asked for as "a%20b.png", while
    // pathRemoteImage goes in as it is.
    const QString address = pathRemoteImage + QString::fromLatin1(QUrl::toPercentEncoding(m_imageFile));
    auto *request = new RequestLoader(address, QStringLiteral("get"), {}, QString(), std::nullopt, this);
    request->setDataFormat(RequestLoader::DataFormat::Binary);
    m_request = request;
    request->addEventListener(RequestLoader::ON_REQUEST_ERROR, this, [this, request](platform::Event &) {
        request->deleteLater();
        if (request != m_request)
            return;
        m_request = nullptr;
        imageError();
    });
    request->addEventListener(RequestLoader::ON_REQUEST_COMPLETE, this, [this, request](platform::Event &) {
        request->deleteLater();
        if (request != m_request)
            return;
        m_request = nullptr;
        imageLoaded(request->byteArrayData());
    });
    request->load();
}

void ButtonBaseImage::imageError()
{
    qCInfo(lcTiles) << "picture download failed:" << m_imageFile;
    showNameInstead();
    report();
}

void ButtonBaseImage::imageLoaded(const QByteArray &bytes)
{
    // A portal's or proxy's page also answers 200: only a picture goes into the cache, where it would
    // otherwise stay as the logo until the cache is cleared.
    if (QImage::fromData(bytes).isNull()) {
        qCInfo(lcTiles) << "downloaded file is no picture:" << m_imageFile;
        showNameInstead();
        report();
        return;
    }
    // The received bytes are passed along with an empty QImage. The picture is shown after the
    // save, when iconBrand() finds the file and loads it.
    auto *files = new FileOperations(QString(), this);
    const QString file = pathLocaltore + m_imageFile;
    files->addEventListener(FileOperations::FILE_SAVED, this, [this, files, file](platform::Event &) {
        files->deleteLater();
        iconBrand(file);
    });
    files->addEventListener(FileOperations::FILE_SAVED_ERROR, this, [this, files](platform::Event &) {
        files->deleteLater();
        onErrorSaved();
    });
    files->saveImageOnFile(QImage(), FileOperations::resolveTarget(file), QString(), 80, false, bytes);
}

void ButtonBaseImage::onErrorSaved()
{
    showNameInstead();
    report();
}

void ButtonBaseImage::onFileLoaded(const QImage &picture)
{
    image->setImage(picture);
    report();
}

void ButtonBaseImage::onError()
{
    // A cached file that cannot be read gives the library's DumyBrand picture, while a failed
    // download shows the tile's name as text.
    image->setSource(KitMetrics::library().DumyBrand);
    report();
}

void ButtonBaseImage::report()
{
    // The flag is not reset, so a second iconBrand() on the same tile does not report again. It is
    // set before the call, so a callback that leads back here does not run twice.
    if (m_reported)
        return;
    m_reported = true;
    // Called through a copy, so the callback may replace or clear imageLoadedCallback while it
    // runs.
    if (const auto callback = imageLoadedCallback)
        callback();
}
