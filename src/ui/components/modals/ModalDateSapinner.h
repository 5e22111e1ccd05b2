#pragma once

#include "ui/components/modals/CustomDateSpinner.h"
#include "ui/components/modals/ModalLayer.h"

#include <QDate>
#include <QPointer>

class AceptCancelButton;
class SolidBackground;
class TextLabel;

// The birth-date picker: an instruction, the date wheel and the accept and cancel pair over a
// backdrop. The wheel writes user.birthDate as it turns; accept or a tap on the backdrop keeps that,
// cancel puts back the date found at opening (at 00:00). Either way the picker then closes.
class ModalDateSapinner : public ModalLayer
{
    Q_OBJECT
    Q_PROPERTY(double resizeAceptCancel READ resizeAceptCancel WRITE setResizeAceptCancel)
public:
    // Lies over the opener's whole window.
    explicit ModalDateSapinner(QWidget *opener);

    // The user's birth date when the picker was made: year, month and day.
    QDate initialDate() const { return m_initialDate; }
    // Made at creation completion.
    CustomDateSpinner *dateSpinner() const { return m_dateSpinner; }

    double resizeAceptCancel() const { return m_resizeAceptCancel; }
    // The width of the accept and cancel pair.
    void setResizeAceptCancel(double width);

    SolidBackground *bgSpinner() const { return m_bgSpinner; }
    QWidget *hgSpinner() const { return m_hgSpinner; }
    TextLabel *txtInstruction() const { return m_txtInstruction; }
    AceptCancelButton *btnAceptCancel() const { return m_btnAceptCancel; }

protected:
    void creationComplete() override;
    void resizeEvent(QResizeEvent *event) override;
    void backdropClicked() override;

private:
    void accept();
    void cancel();
    void layoutColumn();

    SolidBackground *m_bgSpinner;
    QWidget *m_hgSpinner;
    TextLabel *m_txtInstruction;
    SolidBackground *m_plate;
    AceptCancelButton *m_btnAceptCancel;
    QPointer<CustomDateSpinner> m_dateSpinner;
    QDate m_initialDate;
    double m_resizeAceptCancel = 0;
};
