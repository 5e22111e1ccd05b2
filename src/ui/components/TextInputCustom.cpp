/*
 * Builds a one-line input from a plate, two icons and a QLineEdit, and recolours it as focus and
 * text change. Focus and key events of the line edit arrive through eventFilter, which calls
 * setSelected and keyUpColor; these repaint the plate and the input's palette. The rest colours
 * are what a loss of focus returns to, and addedToStage takes them together with the prompt that
 * testField restores, so a stroke or prompt set later shows at once but is not restored until the
 * field joins the stage again. layoutRow places icon, input and arrow after a resize, a joining or
 * a change of icon kind.
 */
#include "ui/components/TextInputCustom.h"

#include "models/ImageLibrary.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/ParentFill.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SolidBackground.h"
#include "utilities/forms/ValidateEmail.h"
#include "vo/DataValues.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>

namespace {
const char kFamily[] = "raleway";

// The input line. One that cannot be typed in only shows a value (a place, a locked address): it
// shows it from its start and cuts it with "…" where it does not fit, as the kit's labels do,
// instead of scrolling to its end.
class InputLine : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    // Takes over from QLineEdit in one case: read-only, not empty and wider than the box. An empty
    // line goes to the base class, which draws the prompt, and so does a text that fits. Measuring
    // displayText rather than text keeps a masked field masked.
    void paintEvent(QPaintEvent *event) override
    {
        const QString shown = displayText();
        if (!isReadOnly() || shown.isEmpty()) {
            QLineEdit::paintEvent(event);
            return;
        }
        QStyleOptionFrame option;
        initStyleOption(&option);
        // The same box QLineEdit draws its text in: its contents less the text margins and its own
        // two pixels on either side.
        const QRect box = style()
                              ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                              .marginsRemoved(textMargins())
                              .adjusted(2, 0, -2, 0);
        const QFontMetrics metrics = fontMetrics();
        if (metrics.horizontalAdvance(shown) <= box.width()) {
            QLineEdit::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(box, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine,
                         metrics.elidedText(shown, Qt::ElideRight, box.width()));
    }
};
} // namespace

// The plate is created before hgInput, so it lies beneath the row, and hgInput before the icons
// and the input, which take it as parent. Sizes, font and inset set here hold until addedToStage
// reads them from the library again.
TextInputCustom::TextInputCustom(QWidget *parent)
    : KitWidget(parent), m_bgColor(new SolidBackground(this)), m_hgInput(new QWidget(this)),
      m_iconImage(new PictureElement(m_hgInput)), m_textArea(new InputLine(m_hgInput)),
      m_rightIcon(new PictureElement(m_hgInput))
{
    m_bgColor->setObjectName(QStringLiteral("bgColor"));
    m_hgInput->setObjectName(QStringLiteral("hgInput"));
    m_iconImage->setObjectName(QStringLiteral("iconImage"));
    m_textArea->setObjectName(QStringLiteral("textArea"));
    m_rightIcon->setObjectName(QStringLiteral("rightIcon"));
    ParentFill::set(m_hgInput, Qt::Horizontal | Qt::Vertical);
    m_rightIcon->hide();

    // A bare line on the plate: no frame, no base of its own, the prompt always in the prompt grey.
    m_textArea->setFrame(false);
    m_textArea->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_textArea->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette palette = m_textArea->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::PlaceholderText, QColor(PROMPT_COLOR));
    m_textArea->setPalette(palette);
    applyTextColor(m_textColor);
    // With selection off, each new selection is dropped as it appears. deselect emits
    // selectionChanged again, and the hasSelectedText test ends that second round.
    connect(m_textArea, &QLineEdit::selectionChanged, this, [this] {
        if (!m_selectable && m_textArea->hasSelectedText())
            m_textArea->deselect();
    });
    m_textArea->installEventFilter(this);

    const ImageLibrary &library = KitMetrics::library();
    const int side = KitMetrics::px(library.widths.w09);
    m_iconImage->resize(side, side);
    m_rightIcon->resize(side, side);
    setFixedHeight(KitMetrics::px(library.heights.h19));
    m_textArea->setFont(KitMetrics::font(QString::fromLatin1(kFamily), library.fontSizes.f01));
    m_inset = KitMetrics::px(library.gaps.g03);
    paintFill(m_restFill);
    paintStroke(m_restStroke);
}

void TextInputCustom::setIcon(const QString &kind)
{
    const ImageLibrary &library = KitMetrics::library();
    const QString name = kind.toLower();
    QString source = library.ICON_USER;
    bool location = false;
    if (name == QLatin1String("email")) {
        source = library.ICON_EMAIL_LIGHT;
    } else if (name == QLatin1String("key")) {
        source = library.ICON_KEY;
    } else if (name == QLatin1String("location")) {
        source = library.ICON_LOCATION_LIGHT;
        location = true;
    } else if (name == QLatin1String("calendar")) {
        source = library.ICON_CALENDAR_DARK;
    }
    setIconSource(source);
    if (location) {
        m_rightIcon->setSource(library.ICON_ARROW_DOWN_LIGHT);
        m_rightIcon->setSmooth(true);
        m_rightIcon->show();
        setEnabledInput(false);
    } else {
        m_rightIcon->hide();
    }
    layoutRow();
}

void TextInputCustom::setIconSource(const QString &source)
{
    m_iconImage->setSource(source);
    m_iconImage->setSmooth(true);
}

QString TextInputCustom::text() const
{
    return m_textArea->text();
}

void TextInputCustom::setText(const QString &text)
{
    m_textArea->setText(text);
    if (!text.isEmpty())
        applyTextColor(m_restTextColor);
}

QString TextInputCustom::prompt() const
{
    return m_textArea->placeholderText();
}

void TextInputCustom::setPrompt(const QString &prompt)
{
    m_textArea->setPlaceholderText(prompt);
}

void TextInputCustom::setSelectable(bool selectable)
{
    m_selectable = selectable;
    m_textArea->setDragEnabled(selectable);
    if (!selectable)
        m_textArea->deselect();
}

bool TextInputCustom::enabledInput() const
{
    return m_textArea->isEnabled() && !m_textArea->isReadOnly();
}

// Read-only is what makes InputLine cut a long text, disabling keeps the keyboard focus out, and
// mouse transparency lets the press reach mousePressEvent here, which emits pressed.
void TextInputCustom::setEnabledInput(bool enabled)
{
    m_textArea->setReadOnly(!enabled);
    m_textArea->setEnabled(enabled);
    // A field that cannot be typed in takes the press itself, for its host to open a picker.
    m_textArea->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

bool TextInputCustom::displayAsPassword() const
{
    return m_textArea->echoMode() == QLineEdit::Password;
}

void TextInputCustom::setDisplayAsPassword(bool masked)
{
    m_textArea->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

void TextInputCustom::paintFill(const QColor &color)
{
    m_bgColor->setColor(color);
}

void TextInputCustom::paintStroke(const QColor &color)
{
    m_bgColor->setColorStroke(color);
}

void TextInputCustom::setColorSelectedBackground(const QColor &color)
{
    m_colorSelectedBackground = color;
    paintFill(color);
}

// Paints at once, whatever the focus state, but m_restStroke keeps its value until addedToStage
// copies this colour; before that, a loss of focus paints the older stroke.
void TextInputCustom::setColorStroke(const QColor &color)
{
    m_colorStroke = color;
    paintStroke(color);
}

void TextInputCustom::setColorSelectedStroke(const QColor &color)
{
    m_colorSelectedStroke = color;
    paintStroke(color);
}

void TextInputCustom::setTextColor(const QColor &color)
{
    applyTextColor(color);
}

void TextInputCustom::setTextSelectedColor(const QColor &color)
{
    m_textSelectedColor = color;
    applyTextColor(color);
}

// Edits a copy of the input's current palette, so the transparent base and the prompt grey set in
// the constructor stay.
void TextInputCustom::applyTextColor(const QColor &color)
{
    m_textColor = color;
    QPalette palette = m_textArea->palette();
    palette.setColor(QPalette::Text, color);
    m_textArea->setPalette(palette);
}

void TextInputCustom::keyUpColor()
{
    applyTextColor(m_textArea->text().isEmpty() ? QColor(PROMPT_COLOR) : m_textSelectedColor);
}

// Selected, the text colour becomes m_textSelectedColor even when the input is empty. At rest, an
// empty input keeps the prompt colour that keyUpColor gave it, and a filled one goes on to the
// rest text colour.
void TextInputCustom::setSelected(bool selected)
{
    m_selected = selected;
    keyUpColor();
    if (selected) {
        paintFill(m_colorSelectedBackground);
        paintStroke(m_colorSelectedStroke);
        applyTextColor(m_textSelectedColor);
        return;
    }
    paintFill(m_restFill);
    paintStroke(m_restStroke);
    if (!m_textArea->text().isEmpty())
        applyTextColor(m_restTextColor);
}

// The length must exceed minLength: with 0 one character is enough, with 5 it takes six. Both
// outcomes write the placeholder, so even reading the testField property changes the prompt.
// QLineEdit shows a placeholder only while the text is empty, so a message about a wrong text
// appears once that text is cleared.
bool TextInputCustom::testField()
{
    const QString value = m_textArea->text();
    const bool passed = (!isEmail || ValidateEmail::from(value)) && value.length() > minLength;
    m_textArea->setPlaceholderText(passed ? m_rememberedPrompt : errorMessage);
    return passed;
}

void TextInputCustom::addedToStage()
{
    const ImageLibrary &library = KitMetrics::library();
    const int height = KitMetrics::px(library.heights.h19);
    setFixedHeight(height);
    m_textArea->setFixedHeight(height);
    m_restFill = DataValues::COLOR_DARK_BLUE;
    m_restStroke = m_colorStroke;
    paintFill(m_restFill);
    paintStroke(m_restStroke);
    m_restTextColor = DataValues::COLOR_WHITE;
    const int side = KitMetrics::px(library.widths.w09);
    m_iconImage->resize(side, side);
    m_rightIcon->resize(side, side);
    m_rememberedPrompt = m_textArea->placeholderText();
    m_inset = KitMetrics::px(library.gaps.g03);
    m_textArea->setFont(KitMetrics::font(QString::fromLatin1(kFamily), library.fontSizes.f01));
    // Comes last: it needs the new icon side and inset, and an unchanged field size would bring no
    // resizeEvent to apply them.
    layoutRow();
}

bool TextInputCustom::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textArea) {
        switch (event->type()) {
        case QEvent::KeyRelease:
            keyUpColor();
            break;
        case QEvent::FocusIn:
            setSelected(true);
            // setSelected ends on the selected text colour; this puts an empty input back to the
            // prompt colour.
            keyUpColor();
            break;
        case QEvent::FocusOut:
            setSelected(false);
            break;
        default:
            break;
        }
    }
    return KitWidget::eventFilter(watched, event);
}

void TextInputCustom::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit pressed();
        return;
    }
    KitWidget::mousePressEvent(event);
}

void TextInputCustom::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutRow();
}

// With width 300, inset 10 and side 20, the icon sits at x 10, the arrow at 270, and the input
// runs from 40 to 260, or to 290 when the arrow is hidden. Both icons share one side, and a field
// too narrow for the row gets an input of zero width.
void TextInputCustom::layoutRow()
{
    const int side = m_iconImage->width();
    m_iconImage->move(m_inset, (height() - side) / 2);
    int right = width() - m_inset;
    // isHidden rather than isVisible: the arrow must also get its room while the field itself is
    // not shown yet.
    if (!m_rightIcon->isHidden()) {
        m_rightIcon->move(right - side, (height() - side) / 2);
        right -= side + m_inset;
    }
    const int x = m_inset + side + m_inset;
    m_textArea->setGeometry(x, 0, qMax(0, right - x), height());
}
