#include "ui/components/PictureElement.h"

#include "platform/tween/Tint.h"
#include "utilities/bitmap/DisplayUtils.h"
#include "utilities/data/MediaLoader.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcKit)

namespace {

bool isWebAddress(const QString &source)
{
    const QString scheme = QUrl(source).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString localPath(const QString &source)
{
    const QUrl url(source);
    if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
        return url.toLocalFile();
    if (url.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0)
        return QLatin1Char(':') + url.path();
    return source;
}

// Pictures packaged with the application never change, and a long list shows the same few of them
// on every row: each is parsed once and its renderer shared. Files from outside are read each time.
std::shared_ptr<QSvgRenderer> loadSvg(const QString &path)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> packaged;
    const bool fixed = path.startsWith(QLatin1Char(':'));
    if (fixed) {
        if (const auto found = packaged.constFind(path); found != packaged.constEnd())
            return *found;
    }
    auto svg = std::make_shared<QSvgRenderer>(path);
    if (!svg->isValid())
        svg.reset();
    if (fixed)
        packaged.insert(path, svg);
    return svg;
}

// A packaged picture at one size and colour, as every row of a list draws the same icons: rendered
// once, as Tint::draw renders a tinted picture.
QImage renderedPackaged(const QString &source, QSvgRenderer &svg, const QSize &pixels,
                        const std::optional<QColor> &color)
{
    static QHash<QString, QImage> rendered;
    const QString key = QStringLiteral("%1|%2x%3|%4")
                            .arg(source)
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(color ? QString::number(color->rgba(), 16) : QString());
    if (const auto found = rendered.constFind(key); found != rendered.constEnd())
        return *found;
    // A handful of icons at a few sizes; anything more is a sign of sizes that keep changing.
    if (rendered.size() > 512)
        rendered.clear();
    QImage image;
    if (color) {
        image = platform::Tint::tinted(svg, pixels, *color);
    } else {
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    return *rendered.insert(key, image);
}

} // namespace

PictureElement::PictureElement(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

PictureElement::~PictureElement() = default;

void PictureElement::dropPicture()
{
    m_image = QImage();
    m_svg.reset();
    m_webPending = false;
    if (m_loader) {
        m_loader->deleteLater();
        m_loader = nullptr;
    }
}

void PictureElement::loadWeb()
{
    const QString source = m_source;
    auto *loader = new MediaLoader(this);
    m_loader = loader;
    loader->addEventListener(MediaLoader::AL_CARGAR_MEDIA, this, [this, loader](platform::Event &) {
        if (loader != m_loader)
            return;
        m_image = loader->cargador_uld;
        m_loader = nullptr;
        loader->deleteLater();
        update();
        emit pictureChanged();
    });
    loader->addEventListener(MediaLoader::AL_ERROR_MEDIA, this, [this, loader](platform::Event &) {
        if (loader == m_loader)
            m_loader = nullptr;
        loader->deleteLater();
    });
    loader->loadMediaFrom(source);
}

void PictureElement::setSource(const QString &source)
{
    dropPicture();
    m_source = source;
    if (source.isEmpty()) {
        // nothing to show
    } else if (isWebAddress(source)) {
        if (m_loadWhenPainted)
            m_webPending = true;
        else
            loadWeb();
    } else {
        const QString path = localPath(source);
        if (QFileInfo(path).suffix().startsWith(QLatin1String("svg"), Qt::CaseInsensitive)) {
            m_svg = loadSvg(path);
        } else {
            QImageReader reader(path);
            reader.read(&m_image);
        }
        if (!hasPicture())
            qCDebug(lcKit) << "no picture at" << source;
    }
    update();
    emit pictureChanged();
}

void PictureElement::setImage(const QImage &image)
{
    dropPicture();
    m_source.clear();
    m_image = image;
    update();
    emit pictureChanged();
}

void PictureElement::clear()
{
    setSource(QString());
}

bool PictureElement::hasPicture() const
{
    return m_svg || !m_image.isNull();
}

QSizeF PictureElement::pictureSize() const
{
    if (m_svg)
        return m_svg->viewBoxF().isEmpty() ? QSizeF(m_svg->defaultSize()) : m_svg->viewBoxF().size();
    return m_image.size();
}

void PictureElement::setFit(Fit fit)
{
    m_fit = fit;
    update();
}

void PictureElement::setSmooth(bool smooth)
{
    m_smooth = smooth;
    update();
}

void PictureElement::setRotation(double degrees)
{
    m_rotation = degrees;
    update();
}

void PictureElement::paintEvent(QPaintEvent *)
{
    if (m_webPending) {
        // Fetched on the next turn, so that the frame being painted does not wait for it.
        m_webPending = false;
        QMetaObject::invokeMethod(
            this,
            [this, source = m_source] {
                if (m_source == source && !m_loader && !hasPicture())
                    loadWeb();
            },
            Qt::QueuedConnection);
    }
    if (!hasPicture() || width() <= 0 || height() <= 0)
        return;
    QRectF target(rect());
    if (m_fit == Fit::Contain)
        target =
            DisplayUtils::fitIntoRect(pictureSize(), target, false).mapRect(QRectF(QPointF(), pictureSize()));

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
    if (m_rotation != 0) {
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.rotate(m_rotation);
        painter.translate(-centre);
    }
    if (m_svg && m_source.startsWith(QLatin1Char(':'))) {
        // A tinted picture is drawn through an image anyway; an untinted one only where the image
        // lands on whole pixels unturned, so that it looks the same as drawn directly.
        const auto tint = platform::Tint::tintOf(this);
        const bool whole = m_rotation == 0 && target == QRectF(target.toRect()) &&
                           painter.device()->devicePixelRatioF() == 1.0;
        if (tint || whole) {
            const QSize pixels = platform::Tint::devicePixels(painter, target);
            if (!pixels.isEmpty())
                painter.drawImage(target, renderedPackaged(m_source, *m_svg, pixels, tint));
            return;
        }
    }
    if (m_svg)
        platform::Tint::draw(painter, target, *m_svg, this);
    else
        platform::Tint::draw(painter, target, m_image, this);
}
