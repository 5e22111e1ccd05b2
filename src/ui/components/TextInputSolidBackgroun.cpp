/*
 * Places a QLineEdit over a thin underline and turns its key releases and focus arrivals into
 * signals. The colour setters store a value and applyColours writes both colours out, as it does
 * again when the field joins the stage; resizeEvent splits the height between input and line.
 */
#include "ui/components/TextInputSolidBackgroun.h"

#include "models/ImageLibrary.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/ParentFill.h"
#include "ui/components/SolidBackground.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
const char *const kFamily = "raleway";
} // namespace

TextInputSolidBackgroun::TextInputSolidBackgroun(QWidget *parent)
    : KitWidget(parent), textArea(new QLineEdit(this)), sbUnderline(new SolidBackground(this))
{
    textArea->setObjectName(QStringLiteral("textArea"));
    sbUnderline->setObjectName(QStringLiteral("sbUnderline"));
    textArea->setFrame(false);
    textArea->setAttribute(Qt::WA_MacShowFocusRect, false);
    textArea->installEventFilter(this);
    // The underline is a line under the input, not a plate behind it: only its width follows.
    ParentFill::set(sbUnderline, Qt::Horizontal);
    applyColours();
}

QString TextInputSolidBackgroun::text() const
{
    return textArea->text();
}

void TextInputSolidBackgroun::setText(const QString &text)
{
    textArea->setText(text);
}

void TextInputSolidBackgroun::setBgColor(const QColor &color)
{
    m_bgColor = color;
    applyColours();
}

void TextInputSolidBackgroun::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyColours();
}

// A size set here lasts until the field next joins the stage, where addedToStage puts f00 back.
void TextInputSolidBackgroun::setFontSize(double size)
{
    textArea->setFont(KitMetrics::font(QString::fromLatin1(kFamily), size));
}

void TextInputSolidBackgroun::setPrompt(const QString &prompt)
{
    textArea->setPlaceholderText(prompt);
}

QString TextInputSolidBackgroun::prompt() const
{
    return textArea->placeholderText();
}

void TextInputSolidBackgroun::addedToStage()
{
    applyColours();
    setFontSize(KitMetrics::library().fontSizes.f00);
}

bool TextInputSolidBackgroun::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == textArea) {
        if (event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // A held key can send repeated releases marked as auto-repeat; skipping them leaves
            // one keyUp for the real release. Typing changes the text on the press, so the owner
            // already reads the new text when this signal comes.
            if (!key->isAutoRepeat())
                emit keyUp(key->key());
        } else if (event->type() == QEvent::FocusIn) {
            emit focusIn();
        }
    }
    return KitWidget::eventFilter(watched, event);
}

void TextInputSolidBackgroun::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // The underline is at least one pixel, however small the scale. With height 40 and a line of
    // 2, the input takes rows 0 to 37 and the line starts at 38.
    const int line = qMax(1, KitMetrics::px(2));
    textArea->setGeometry(0, 0, width(), height() - line);
    sbUnderline->setGeometry(0, height() - line, width(), line);
}

void TextInputSolidBackgroun::applyColours()
{
    // Fill and stroke take the same colour, or the plate's default black stroke would outline the
    // line.
    sbUnderline->setColor(m_bgColor);
    sbUnderline->setColorStroke(m_bgColor);
    QPalette palette = textArea->palette();
    palette.setColor(QPalette::Text, m_textColor);
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::PlaceholderText, QColor(DataValues::COLOR_DARKER_GRAY));
    textArea->setPalette(palette);
}
