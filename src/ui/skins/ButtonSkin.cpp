/*
 * Draws a button in place of its own look: an icon and a label laid over the host, which keeps
 * handling the input. Signals and filtered events of the host lead to followHost, which derives a
 * state name from the host's flags and passes it to setCurrentState, where the picture is chosen.
 * The host stays the single source of state and text; the skin only copies them. Sizes come from
 * applyLayout, and layoutRow must run again whenever size, font or text changes.
 */
#include "ui/skins/ButtonSkin.h"

#include "models/ImageLibrary.h"
#include "platform/tween/Tint.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/ParentFill.h"
#include "ui/components/PictureElement.h"
#include "ui/components/TextLabel.h"

#include <QAbstractButton>
#include <QEvent>

// Four pointer states, each with and without the "AndSelected" ending. followHost builds the same
// names from pieces and setCurrentState tests the ending, so a change of spelling has to be made
// in all three places.
const QStringList &ButtonSkin::stateNames()
{
    static const QStringList names{QStringLiteral("up"),
                                   QStringLiteral("over"),
                                   QStringLiteral("down"),
                                   QStringLiteral("disabled"),
                                   QStringLiteral("upAndSelected"),
                                   QStringLiteral("overAndSelected"),
                                   QStringLiteral("downAndSelected"),
                                   QStringLiteral("disabledAndSelected")};
    return names;
}

ButtonSkin::ButtonSkin(QAbstractButton *host, const QString &unselectedPicture,
                       const QString &selectedPicture)
    : KitWidget(host), m_hostComponent(host), m_hgContSkin(new QWidget(this)),
      m_iconDisplay(new PictureElement(m_hgContSkin)), m_labelDisplay(new TextLabel(m_hgContSkin)),
      m_unselectedPicture(unselectedPicture), m_selectedPicture(selectedPicture)
{
    setObjectName(QStringLiteral("skin"));
    m_hgContSkin->setObjectName(QStringLiteral("hgContSkin"));
    m_iconDisplay->setObjectName(QStringLiteral("iconDisplay"));
    m_labelDisplay->setObjectName(QStringLiteral("labelDisplay"));
    setLabelColor(Qt::white);
    // The host takes the pointer; the skin only shows what the host is.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hgContSkin->setAttribute(Qt::WA_TransparentForMouseEvents);
    ParentFill::set(this, Qt::Horizontal | Qt::Vertical);
    ParentFill::set(m_hgContSkin, Qt::Horizontal | Qt::Vertical);
    m_iconDisplay->setSource(m_selectedPicture);
    applyLayout();
    // Without a host nothing is connected and the skin keeps the look set up above.
    if (host) {
        host->installEventFilter(this);
        m_labelDisplay->setFont(host->font());
        m_labelDisplay->setText(host->text());
        connect(host, &QAbstractButton::toggled, this, &ButtonSkin::followHost);
        connect(host, &QAbstractButton::pressed, this, &ButtonSkin::followHost);
        connect(host, &QAbstractButton::released, this, &ButtonSkin::followHost);
        followHost();
    }
}

// Knows no groups, so inStateGroup answers false to any name as long as this list is the one it
// gets.
QStringList ButtonSkin::stateGroup(const QString &) const
{
    return {};
}

bool ButtonSkin::inStateGroup(const QString &group) const
{
    return stateGroup(group).contains(m_currentState);
}

void ButtonSkin::setLabelColor(const QColor &color)
{
    m_labelDisplay->setColor(color);
    platform::Tint::set(m_iconDisplay, color);
}

// An unchanged state ends here, so the signal marks real changes only. The picture is switched
// before the signal goes out, so listeners already find the new one.
void ButtonSkin::setCurrentState(const QString &state)
{
    if (state == m_currentState)
        return;
    m_currentState = state;
    m_iconDisplay->setSource(state.endsWith(QLatin1String("AndSelected")) ? m_selectedPicture
                                                                          : m_unselectedPicture);
    emit currentStateChanged(state);
}

void ButtonSkin::followHost()
{
    QAbstractButton *host = m_hostComponent;
    if (!host)
        return;
    // The first match wins: a disabled button stays "disabled" even under the pointer, and a held
    // one is "down" rather than "over". A checked, enabled button with the pointer on it becomes
    // "overAndSelected".
    QString state = !host->isEnabled()   ? QStringLiteral("disabled")
                    : host->isDown()     ? QStringLiteral("down")
                    : host->underMouse() ? QStringLiteral("over")
                                         : QStringLiteral("up");
    if (host->isChecked())
        state += QLatin1String("AndSelected");
    setCurrentState(state);
    // QAbstractButton has no signal for a changed text, hence the comparison. It also keeps a
    // repaint of the host from setting the label again when nothing has changed.
    if (m_labelDisplay->text() != host->text()) {
        m_labelDisplay->setText(host->text());
        layoutRow();
    }
}

bool ButtonSkin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_hostComponent) {
        switch (event->type()) {
        case QEvent::Paint:
            // The skin draws the button; the host's own look stays hidden. Its text may have
            // changed since the last frame, which is when the host repaints.
            followHost();
            // Returning true keeps the paint event from the host, so it never draws itself.
            return true;
        case QEvent::FontChange:
            m_labelDisplay->setFont(m_hostComponent->font());
            layoutRow();
            break;
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::EnabledChange:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // After the host has seen the event, so its state is the new one.
            QMetaObject::invokeMethod(this, &ButtonSkin::followHost, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    return KitWidget::eventFilter(watched, event);
}

// Runs in the constructor and again in addedToStage, so the sizes are read afresh once the skin is
// on stage.
void ButtonSkin::applyLayout()
{
    const ImageLibrary &library = KitMetrics::library();
    m_gap = KitMetrics::px(library.gaps.g02);
    const int side = KitMetrics::px(library.widths.w09);
    m_iconDisplay->resize(side, side);
    layoutRow();
}

void ButtonSkin::addedToStage()
{
    applyLayout();
}

void ButtonSkin::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutRow();
}

// In a skin 120 wide and 40 high with an icon of 24 and a gap of 8, the icon sits at y 8 and the
// label runs from x 32 with a width of 88. A text taller than the skin is cut to its height.
void ButtonSkin::layoutRow()
{
    const int side = m_iconDisplay->width();
    m_iconDisplay->move(0, (height() - side) / 2);
    const int x = side + m_gap;
    const int textHeight = qMin(height(), m_labelDisplay->sizeHint().height());
    m_labelDisplay->setGeometry(x, (height() - textHeight) / 2, qMax(0, width() - x), textHeight);
}

// Measures the host's text, because the label may lag behind until the next repaint. With an icon
// of 24, a gap of 8 and a text of 60, the width is 24 + 8 + 61 = 93, one pixel being spare. An
// empty text drops the gap as well and leaves 24.
QSize ButtonSkin::sizeHint() const
{
    const int side = m_iconDisplay->width();
    const QString text = m_hostComponent ? m_hostComponent->text() : m_labelDisplay->text();
    const QFontMetrics metrics(m_labelDisplay->font());
    const int textWidth = text.isEmpty() ? 0 : metrics.horizontalAdvance(text) + 1;
    return QSize(side + (textWidth > 0 ? m_gap + textWidth : 0), qMax(side, metrics.height()));
}
