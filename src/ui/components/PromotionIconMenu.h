#pragma once

#include "ui/components/KitWidget.h"
#include "ui/components/buttons/ButtonBookmark.h"
#include "ui/components/buttons/ButtonCalendar.h"
#include "ui/components/buttons/ButtonDelete.h"
#include "ui/components/buttons/ButtonFacebook.h"
#include "ui/components/buttons/ButtonTwitter.h"
#include "ui/components/buttons/ButtonWhatssap.h"

#include <QList>
#include <QPointer>

class SolidBackground;

// The bar of the six action buttons under a promotion: a line, the row of buttons, a line, as wide
// as its parent. The buttons share the row in equal places, in the order facebook, twitter,
// whatssap, calendar, bookmark, trash; a button that leaves the bar (its mediator removes it, or it
// is deleted) gives its place up to the others. Each time the bar is added to the stage it applies
// its sizes, the lines' colour and the remembered gap again.
class PromotionIconMenu : public KitWidget
{
    Q_OBJECT
public:
    explicit PromotionIconMenu(QWidget *parent = nullptr);

    // The vertical gap between each line and the row of buttons.
    void setLinesGap(double gap);
    // The remembered gap; -1 until one is set.
    double value() const { return m_value; }

    SolidBackground *sbSuperior() const { return m_sbSuperior; }
    SolidBackground *sbInferior() const { return m_sbInferior; }
    ButtonFacebook *facebook() const { return m_facebook; }
    ButtonTwitter *twitter() const { return m_twitter; }
    ButtonWhatssap *whatssap() const { return m_whatssap; }
    ButtonCalendar *calendar() const { return m_calendar; }
    ButtonBookmark *bookmark() const { return m_bookmark; }
    ButtonDelete *trash() const { return m_trash; }
    // The buttons still in the bar, in row order.
    QList<ButtonBaseIcon *> buttons() const;

    QSize sizeHint() const override;

protected:
    void addedToStage() override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutBar();

    SolidBackground *m_sbSuperior;
    QPointer<ButtonFacebook> m_facebook;
    QPointer<ButtonTwitter> m_twitter;
    QPointer<ButtonWhatssap> m_whatssap;
    QPointer<ButtonCalendar> m_calendar;
    QPointer<ButtonBookmark> m_bookmark;
    QPointer<ButtonDelete> m_trash;
    SolidBackground *m_sbInferior;

    double m_value = -1;
    int m_buttonSide = 0;
    int m_lineHeight = 0;
};
