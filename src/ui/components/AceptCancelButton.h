#pragma once

#include "ui/components/KitWidget.h"

class ButtonSolidBackground;

// The accept and cancel pair at the foot of the pickers: cancel on the left, accept on the right,
// sharing the width. The pair handles no presses; its host listens to both buttons and tells them
// apart by their object names, "btnAcept" and "btnCancel".
class AceptCancelButton : public KitWidget
{
    Q_OBJECT
public:
    explicit AceptCancelButton(QWidget *parent = nullptr);

    QWidget *hgAceptCancel() const { return m_hgAceptCancel; }
    ButtonSolidBackground *btnAcept() const { return m_btnAcept; }
    ButtonSolidBackground *btnCancel() const { return m_btnCancel; }

    QSize sizeHint() const override;

protected:
    void creationComplete() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutRow();

    QWidget *m_hgAceptCancel;
    ButtonSolidBackground *m_btnCancel;
    ButtonSolidBackground *m_btnAcept;
};
