#pragma once

#include "ui/components/KitWidget.h"

class PromoItemRefresh;
class PromotionsList;
class QGraphicsOpacityEffect;
class QLabel;
class QVBoxLayout;
class SolidBackground;
class TextMessageIcon;

// The frame shared by the promotion lists: the rows in a column that slides down under the open
// search bar, the pull message behind the top of the rows, the loading indicator under the last
// row and the text shown in place of an empty list. Its mediator does the rest.
class Promotions : public KitWidget
{
    Q_OBJECT
public:
    explicit Promotions(QWidget *parent = nullptr);
    ~Promotions() override;

    SolidBackground *background;
    // Holds the list; a screen may put a component above the list with insertElementAt(…, 0).
    QWidget *vgContentPromoList;
    PromotionsList *lPromociones;
    QWidget *vgRegresh;
    TextMessageIcon *refreshMessage;
    QWidget *vgMore;
    PromoItemRefresh *piMessage;
    QLabel *txtEmtpyMessage;

    // Puts the element into vgContentPromoList's column at index.
    void insertElementAt(QWidget *element, int index);

    // The pull message's opacity, 0 to 1.
    double refreshMessageAlpha() const;
    void setRefreshMessageAlpha(double alpha);

    // vgRegresh's left margin.
    void setRefreshLeftMargin(double margin);

    // The empty text over the list area with its margins, or nothing (size 0 x 0).
    void showEmptyText(const QString &text, double fontSize, int margin);
    void clearEmptyText();

    // Applies the column's pending layout now, so the list has its size.
    void settleLayout();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutParts();
    // The loading indicator's distance from the top of its place under the last row.
    void placeIndicator(int top);

    QVBoxLayout *m_column;
    QWidget *m_listArea;
    QGraphicsOpacityEffect *m_refreshOpacity;
    double m_refreshLeftMargin = 0;
};
