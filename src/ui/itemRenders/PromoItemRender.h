#pragma once

#include "mvcs/vos/Promotion.h"
#include "ui/components/KitWidget.h"
#include "ui/components/SolidBackground.h"
#include "ui/itemRenders/HiddenMenuItemRender.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>

class PictureElement;
class TextLabel;

namespace platform {
class Event;
class SwipeEvent;
} // namespace platform

// One row of a promotions list: the store's logo, the promotion's title, a bar at the right edge
// when the promotion ends within three days, grey once viewed. A tap on the title opens the
// promotion through the list; a swipe to the left or a tap on the right-hand side bares the row's
// swipe menu (bookmark, hide). The row talks to its list through events on its host view.
class PromoItemRender : public KitWidget
{
    Q_OBJECT
    Q_PROPERTY(double scaleY READ scaleY WRITE setScaleY)
public:
    explicit PromoItemRender(QWidget *parent = nullptr);
    ~PromoItemRender() override;

    // The view the row serves, on which it sends its events; null for a row of no list.
    QPointer<QWidget> outerDocument;

    const Promotion &data() const { return m_data; }
    // A new entry: resolves its logo, then sets the row up for it and makes it take taps again.
    void setData(const Promotion &entry);

    // Closes the swipe menu; the event may be null.
    void onHiddenMenu(platform::Event *event = nullptr);

    // The entry's end of validity, id and favourite state as the row knows them.
    QDateTime endPromotion;
    int idPromotion = -1;
    bool isFavorite = false;
    bool viewedAlready = false;
    bool showedHiddenMenu = false;
    bool dataChanged = false;
    QPointer<HiddenMenuItemRender> hiddenMenu;
    QPointer<SolidBackground> statusBar;

    QString fontName = QStringLiteral("bariol");
    QColor messageTextColor;
    double fontSize = 0;

    // The displays.
    PictureElement *iconDisplay() const { return m_icon; }
    PictureElement *iconPlaceholder() const { return m_placeholder; }
    TextLabel *messageDisplay() const { return m_message; }
    TextLabel *labelDisplay() const { return m_label; }
    PictureElement *decoratorDisplay() const { return m_decorator; }

    QColor backgroundColor() const { return m_background; }
    bool takesTaps() const { return m_takingTaps; }
    // Where a tap stops meaning "open" and starts meaning "menu": the title's right edge.
    int tapEdge() const;

    double scaleY() const { return m_scaleY; }
    void setScaleY(double scale);
    // The row's height after its vertical scale.
    int rowHeight() const;

    // The logo's local file and its address for an entry's imagenMarca.
    static QString logoFile(const QString &imagenMarca);
    static QString logoAddress(const QString &imagenMarca);

signals:
    void heightChanged();
    // The row changed fields of its entry (logo address, favourite).
    void dataWritten(const Promotion &entry);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setupEntry();
    void setColors();
    void layoutParts();
    void tap(double x);
    void onSwipe(platform::SwipeEvent &event);
    void selectPromotion();
    void openMenu();
    void onBookmark();
    void onDelete();
    void shrink();
    void sendOnHost(const QString &type, const QVariant &result = QVariant());
    void track(const QString &action, const QString &label = QString());

    Promotion m_data;
    bool m_hasData = false;
    PictureElement *m_placeholder;
    PictureElement *m_icon;
    TextLabel *m_message;
    TextLabel *m_label;
    PictureElement *m_decorator;
    QColor m_background;
    bool m_takingTaps = true;
    double m_scaleY = 1;
    bool m_pressed = false;
    QPointF m_pressAt;
};
