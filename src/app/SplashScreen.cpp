/*
 * Paints the launch picture over a solid fill and emits painted() once, at the end of the first
 * paint.
 */
#include "app/SplashScreen.h"

#include "vo/DataValues.h"

#include <QPainter>
#include <QSvgRenderer>

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent), m_picture(std::make_unique<QSvgRenderer>(QStringLiteral(":/pictures/splash.svg")))
{
    // paintEvent fills the whole rect, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SplashScreen::~SplashScreen() = default;

QRectF SplashScreen::zoomRect(const QSizeF &picture, const QSizeF &area)
{
    if (picture.isEmpty() || area.isEmpty())
        return QRectF(QPointF(0, 0), area);
    const QSizeF scaled = picture.scaled(area, Qt::KeepAspectRatioByExpanding);
    // A 100 x 100 picture on a 200 x 400 area scales to 400 x 400 and starts at x = -100, y = 0.
    return QRectF(QPointF((area.width() - scaled.width()) / 2, (area.height() - scaled.height()) / 2),
                  scaled);
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(DataValues::COLOR_DARK_BLUE));
    // Without a valid picture the fill alone counts as the first paint, so listeners still get
    // painted().
    if (!m_picture->isValid()) {
        if (!m_painted) {
            m_painted = true;
            emit painted();
        }
        return;
    }
    painter.setClipRect(rect());
    painter.setRenderHint(QPainter::Antialiasing);
    m_picture->render(&painter, zoomRect(m_picture->defaultSize(), size()));
    if (!m_painted) {
        m_painted = true;
        emit painted();
    }
}
