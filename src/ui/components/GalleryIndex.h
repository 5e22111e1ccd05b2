#pragma once

#include "ui/components/KitWidget.h"

#include <QList>
#include <QPointer>

class SolidBackground;

// The banner slider's row of position dots: grey plates, the current one tinted in the brand
// colour. It covers its parent and keeps the row centred at the bottom; presses go through it.
class GalleryIndex : public KitWidget
{
    Q_OBJECT
public:
    explicit GalleryIndex(QWidget *parent = nullptr);

    int length() const { return m_length; }
    // Makes that many dots ("square_0", "square_1", ...) in place of the old ones and highlights the
    // first.
    void setLength(int length);

    int currentIndex() const { return m_currentIndex; }
    // One step past either end wraps to the other end. Without dots nothing changes.
    void setCurrentIndex(int index);

    void back();
    void forward();

    // The row of dots and the dots in order.
    QWidget *vgContentGalleryIndex() const { return m_row; }
    QList<SolidBackground *> dots() const;

protected:
    void creationComplete() override;
    void addedToStage() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutRow();

    QWidget *m_row;
    QList<QPointer<SolidBackground>> m_dots;
    int m_length = 0;
    int m_currentIndex = 0;
    double m_bottomInset = 0;
    double m_gap = 0;
};
