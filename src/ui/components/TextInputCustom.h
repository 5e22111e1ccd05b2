#pragma once

#include "ui/components/KitWidget.h"
#include "vo/DataValues.h"

class PictureElement;
class QLineEdit;
class SolidBackground;

// A one-line text field on a coloured plate, with an icon of a named kind on the left, colours that
// follow the keyboard focus, and a validation test whose message shows as the field's prompt. The
// input is a plain-text QLineEdit (textArea); while typing is off it shows its text from the start, cut
// with "…" where it does not fit. The rest colours and the prompt to come back to are
// taken each time the field joins the stage.
class TextInputCustom : public KitWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QString prompt READ prompt WRITE setPrompt)
    Q_PROPERTY(bool selectable READ selectable WRITE setSelectable)
    Q_PROPERTY(bool enabledInput READ enabledInput WRITE setEnabledInput)
    Q_PROPERTY(bool displayAsPassword READ displayAsPassword WRITE setDisplayAsPassword)
    Q_PROPERTY(QColor colorSelectedBackground READ colorSelectedBackground WRITE setColorSelectedBackground)
    Q_PROPERTY(QColor colorStroke READ colorStroke WRITE setColorStroke)
    Q_PROPERTY(QColor colorSelectedStroke READ colorSelectedStroke WRITE setColorSelectedStroke)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor textSelectedColor READ textSelectedColor WRITE setTextSelectedColor)
    Q_PROPERTY(bool selected READ selected WRITE setSelected)
    Q_PROPERTY(bool testField READ testField)
    Q_PROPERTY(bool isEmail MEMBER isEmail)
    Q_PROPERTY(int minLength MEMBER minLength)
    Q_PROPERTY(QString errorMessage MEMBER errorMessage)
public:
    static constexpr QRgb PROMPT_COLOR = DataValues::COLOR_SOCIAL_ICONS;

    explicit TextInputCustom(QWidget *parent = nullptr);

    // The left icon by kind, compared in lower case: "user", "email", "key", "location" (which also
    // shows the down arrow on the right and turns typing off: the host opens a picker on a press),
    // "calendar"; any other kind is "user".
    void setIcon(const QString &kind);
    // The left icon's picture itself.
    void setIconSource(const QString &source);

    QString text() const;
    // A non-empty text also takes the rest text colour.
    void setText(const QString &text);
    QString prompt() const;
    void setPrompt(const QString &prompt);
    bool selectable() const { return m_selectable; }
    void setSelectable(bool selectable);
    bool enabledInput() const;
    void setEnabledInput(bool enabled);
    bool displayAsPassword() const;
    void setDisplayAsPassword(bool masked);

    QColor colorSelectedBackground() const { return m_colorSelectedBackground; }
    void setColorSelectedBackground(const QColor &color);
    QColor colorStroke() const { return m_colorStroke; }
    void setColorStroke(const QColor &color);
    QColor colorSelectedStroke() const { return m_colorSelectedStroke; }
    void setColorSelectedStroke(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    QColor textSelectedColor() const { return m_textSelectedColor; }
    void setTextSelectedColor(const QColor &color);

    // The focus look: fill, stroke and text colour of a focused field, or those at rest.
    bool selected() const { return m_selected; }
    void setSelected(bool selected);

    // Whether the text passes: an e-mail address when isEmail, and longer than minLength. A pass
    // brings the remembered prompt back; a failure makes errorMessage the prompt. The text is left.
    bool testField();

    bool isEmail = false;
    int minLength = 0;
    QString errorMessage;

    SolidBackground *bgColor() const { return m_bgColor; }
    QWidget *hgInput() const { return m_hgInput; }
    PictureElement *iconImage() const { return m_iconImage; }
    QLineEdit *textArea() const { return m_textArea; }
    PictureElement *rightIcon() const { return m_rightIcon; }

signals:
    // A press went down on the field (a location field opens its picker on it).
    void pressed();

protected:
    void addedToStage() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyTextColor(const QColor &color);
    void keyUpColor();
    void paintFill(const QColor &color);
    void paintStroke(const QColor &color);
    void layoutRow();

    SolidBackground *m_bgColor;
    QWidget *m_hgInput;
    PictureElement *m_iconImage;
    QLineEdit *m_textArea;
    PictureElement *m_rightIcon;

    QColor m_colorStroke = DataValues::COLOR_DARK_BLUE;
    QColor m_colorSelectedStroke = DataValues::BRAND_COLOR;
    QColor m_colorSelectedBackground = DataValues::COLOR_WHITE;
    QColor m_textSelectedColor = Qt::black;
    QColor m_textColor = Qt::black;
    QColor m_restFill = DataValues::COLOR_DARK_BLUE;
    QColor m_restStroke = DataValues::COLOR_DARK_BLUE;
    QColor m_restTextColor = DataValues::COLOR_WHITE;
    QString m_rememberedPrompt;
    bool m_selectable = true;
    bool m_selected = false;
    int m_inset = 0;
};
