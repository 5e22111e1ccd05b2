#pragma once

#include "ui/components/KitWidget.h"

#include <QImage>
#include <QPointer>

class ButtonBookmark;
class ButtonDelete;
class PictureElement;
class SolidBackground;

// The swipe menu of a promotion row: laid over the row, it shows a picture of the row that slides
// half aside and bares, on the right, an arrow with the press area that closes the menu, the
// bookmark button and the hide button. The row wires the presses.
class HiddenMenuItemRender : public KitWidget
{
    Q_OBJECT
public:
    explicit HiddenMenuItemRender(QWidget *parent = nullptr);
    ~HiddenMenuItemRender() override;

    SolidBackground *backGround;
    QWidget *hgHiddenMenuContent;
    QWidget *gBgndButton;
    PictureElement *biArrow;

private:
    QWidget *m_bookmarkSlot;
    QWidget *m_deleteSlot;

public:
    // The buttons' mediators may take a button away (the hide button on all promotions): the menu
    // holds them guarded and lays out only those present.
    QPointer<ButtonBookmark> tmBookmarks;
    QPointer<ButtonDelete> tmDelete;
    QWidget *gSnapshoot;

    double tweenDuration = 0.6;
    // The set-up at creation completion is done.
    bool menuShowed = false;

    // The picture of the row that covers the menu until it slides aside.
    QImage snapshoot() const { return m_snapshoot; }
    void setSnapshoot(const QImage &picture);

    // Slides the row's picture back and then takes the menu off the row.
    void destroy();
    // Takes the hide button away: disabled, deaf to presses and invisible.
    void hideDelete();

signals:
    // A press went down on the close area.
    void backgroundPressed();
    // The menu has left the row.
    void removed();

protected:
    void creationComplete() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutParts();
    bool deletePresent() const;

    QImage m_snapshoot;
    PictureElement *m_picture;
    bool m_destroying = false;
    bool m_deleteHidden = false;
};
