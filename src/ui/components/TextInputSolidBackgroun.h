#pragma once

#include "ui/components/KitWidget.h"

class QLineEdit;
class SolidBackground;

// A plain-text input over an underline. The underline's colour is taken when the field joins the
// stage, and so is its font size (f00). Key releases and focus arrivals in the input are announced
// so the owner can react to typing.
class TextInputSolidBackgroun : public KitWidget
{
    Q_OBJECT
public:
    static constexpr int DEFAULT_UNDERLINE = 0x2B485D;

    explicit TextInputSolidBackgroun(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    int bgColor() const { return m_bgColor; }
    void setBgColor(int color);
    int textColor() const { return m_textColor; }
    void setTextColor(int color);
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

    int m_bgColor = DEFAULT_UNDERLINE;
    int m_textColor = 0xFFFFFF;
};
