#pragma once

#include "ui/components/KitWidget.h"

class FadingGroup;
class PictureElement;
class SolidBackground;
class TextInputSolidBackgroun;
class TextLabel;

// The header of the home view: the left box (menu or back icon), the title, the search icon and
// the search bar that slides down under the bar. Its behaviour lives in its mediator. While the
// search bar is out the header also covers the bar's room under itself.
class MainHead : public KitWidget
{
    Q_OBJECT
public:
    explicit MainHead(QWidget *parent = nullptr);

    // The bar's own height, and that of the search bar under it.
    int barHeight() const;
    int findHeight() const;
    // Whether the header covers the search bar's room below the bar.
    void setFindRoom(bool room);
    bool hasFindRoom() const { return m_findRoom; }

    SolidBackground *sbgContentMainHead = nullptr;
    QWidget *gContentMainHead = nullptr;
    QWidget *hgLogo = nullptr;
    // The title text; other screens write it through the home view.
    TextLabel *title = nullptr;
    FadingGroup *hgSettings = nullptr;
    PictureElement *biLeftIcon = nullptr;
    FadingGroup *hgRightIcon = nullptr;
    PictureElement *biRightIcon = nullptr;
    FadingGroup *hgCloseIcon = nullptr;
    PictureElement *biClose = nullptr;
    FadingGroup *hgFind = nullptr;
    SolidBackground *bgFind = nullptr;
    QWidget *vgTfinder = nullptr;
    TextInputSolidBackgroun *txtFind = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutChildren();

    bool m_findRoom = false;
};
