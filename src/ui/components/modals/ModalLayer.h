#pragma once

#include "ui/components/KitWidget.h"

// A full-window layer that a screen lays over itself: it sits on the opener's top-level window,
// covers it whole and keeps the pointer, the wheel and the keyboard from what lies beneath. It is
// made anew for each opening and ends with destroy(), which announces closing() while the layer and
// everything it holds can still be read, then takes it off the window.
class ModalLayer : public KitWidget
{
    Q_OBJECT
public:
    // Whether destroy() has run.
    bool isClosing() const { return m_closing; }

    // Takes the layer off the window that holds it (when there is one); later calls do nothing.
    void destroy();

signals:
    // The layer is leaving; the opener reads the model now.
    void closing();

protected:
    explicit ModalLayer(QWidget *opener);

    // Shows the layer over everything on its window; a derived constructor calls it last, so its
    // creation completion runs with the whole object in place.
    void present();
    // Presses that went down and came up on the layer itself, off its content.
    virtual void backdropClicked() {}

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool m_closing = false;
    bool m_backdropDown = false;
};
