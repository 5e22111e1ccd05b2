/*
 * Lays two buttons of equal width side by side and gives them their colours and texts. The
 * constructor builds the tree and fixes the height, creationComplete() paints and labels the
 * buttons in the model's current language, and layoutRow() places them, once there and again on
 * each resize.
 */
#include "ui/components/AceptCancelButton.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/ParentFill.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

using namespace Qt::StringLiterals;

namespace {
// Each setter repaints the button at once, so the colours left showing are those of the last
// calls; setSelected() has to follow to pick the right pair.
void paintPair(ButtonSolidBackground *button)
{
    button->setColorBackground(DataValues::BRAND_COLOR);
    button->setColorStroke(DataValues::BRAND_COLOR);
    button->setColorDisabledBackground(DataValues::COLOR_SOCIAL_ICONS);
    button->setTextColor(DataValues::COLOR_DARK_BLUE);
    button->setTextDisabledColor(DataValues::COLOR_WHITE);
}
} // namespace

AceptCancelButton::AceptCancelButton(QWidget *parent)
    : KitWidget(parent), m_hgAceptCancel(new QWidget(this)),
      m_btnCancel(new ButtonSolidBackground(m_hgAceptCancel)),
      m_btnAcept(new ButtonSolidBackground(m_hgAceptCancel))
{
    m_hgAceptCancel->setObjectName(QStringLiteral("hgAceptCancel"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnAcept->setObjectName(QStringLiteral("btnAcept"));
    ParentFill::set(m_hgAceptCancel, Qt::Horizontal | Qt::Vertical);
    setFixedHeight(KitMetrics::px(KitMetrics::library().heights.h19));
}

void AceptCancelButton::creationComplete()
{
    const QString &language = SingletonSornalia::getInstance()->language;
    paintPair(m_btnCancel);
    m_btnCancel->setLabel(Texts::text(u"alerts"_s, u"cancel"_s, language).toUpper());
    m_btnCancel->setSelected(false);
    paintPair(m_btnAcept);
    m_btnAcept->setLabel(Texts::text(u"buttons"_s, u"accept"_s, language));
    m_btnAcept->setSelected(true);
    layoutRow();
}

void AceptCancelButton::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutRow();
}

void AceptCancelButton::layoutRow()
{
    const int gap = KitMetrics::px(KitMetrics::library().gaps.g03);
    const int each = qMax(0, (width() - gap) / 2);
    m_btnCancel->setGeometry(0, 0, each, height());
    // Placed from the right edge, so an odd pixel widens the gap: width 300 and gap 11 give 144
    // each, accept at x 156 and 12 between them.
    m_btnAcept->setGeometry(width() - each, 0, each, height());
}

QSize AceptCancelButton::sizeHint() const
{
    return QSize(m_btnCancel->sizeHint().width() + m_btnAcept->sizeHint().width(), height());
}
