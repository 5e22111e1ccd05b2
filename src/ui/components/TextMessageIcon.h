#pragma once

#include "ui/components/KitWidget.h"

#include <QPointer>

#include <memory>

class PictureElement;
class SolidBackground;
class TextLabel;

// A one-line message with an icon on a bar (the pull-to-refresh hint). Its layout (bar height, icon
// size, left inset, font size) is applied at creation completion and whenever the icon is set; a
// left inset given through labelPadding is kept from then on. A colour of 0 or below takes the
// background off for good.
class TextMessageIcon : public KitWidget
{
    Q_OBJECT
public:
    explicit TextMessageIcon(QWidget *parent = nullptr);
    ~TextMessageIcon() override;

    // The icon's picture, smoothed; then the layout again.
    void setIcon(const QString &source);
    QString label() const;
    void setLabel(const QString &text);
    // A valid colour: the background's fill and stroke. An invalid one: no background from then on.
    void setColor(const QColor &color);
    void setLabelPadding(double inset);
    void setGapTextIcon(double gap);
    // A zero-length tint of the icon.
    void setIconColor(const QColor &color);
    void setTextColor(const QColor &color);
    // The icon turned by 180 degrees, or upright.
    void setRotateIcon(bool rotate);
    // True puts the message first in the row; false leaves the row as it is.
    void setIconOnLeft(bool iconOnLeft);

    // The background, also once it has been taken off the bar (then it has no parent).
    SolidBackground *background() const { return m_background; }
    bool hasBackground() const;
    PictureElement *labelIcon() const { return m_labelIcon; }
    TextLabel *txtMessage() const { return m_txtMessage; }
    double paddingLeft() const { return m_paddingLeft; }

    QSize sizeHint() const override;

protected:
    void creationComplete() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyLayout();
    void fitContent();
    void layoutRow();

    SolidBackground *m_background;
    std::unique_ptr<SolidBackground> m_removedBackground;
    PictureElement *m_labelIcon;
    TextLabel *m_txtMessage;

    bool m_paddingSet = false;
    double m_paddingLeft = 0;
    double m_gap = -1;
    bool m_messageFirst = false;
};
