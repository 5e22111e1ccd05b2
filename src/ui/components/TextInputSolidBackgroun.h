#pragma once

#include "ui/components/KitWidget.h"
#include "vo/DataValues.h"

class QLineEdit;
class SolidBackground;

// A plain-text input over an underline. The underline's colour is taken when the field joins the
// stage, and so is its font size (f00). Key releases and focus arrivals in the input are announced
// so the owner can react to typing.
class TextInputSolidBackgroun : public KitWidget
{
    Q_OBJECT
public:
    static constexpr QRgb DEFAULT_UNDERLINE = DataValues::COLOR_LIGHT_BLUE;

    explicit TextInputSolidBackgroun(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    void setFontSize(double size);
    // The input's own placeholder, shown while the text is empty.
    void setPrompt(const QString &prompt);
    QString prompt() const;

    QLineEdit *textArea = nullptr;
    SolidBackground *sbUnderline = nullptr;

signals:
    void keyUp(int key);
    void focusIn();

protected:
    void addedToStage() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyColours();

    QColor m_bgColor = DEFAULT_UNDERLINE;
    QColor m_textColor = DataValues::COLOR_WHITE;
};
