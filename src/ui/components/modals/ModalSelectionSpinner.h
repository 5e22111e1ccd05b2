#pragma once

#include "ui/components/modals/ModalLayer.h"

#include "ui/components/SolidBackground.h"

#include <QVariant>

class AceptCancelButton;
class WheelList;

// Picks one entry of a list of states, cities or store types on a wheel. Confirming (the accept
// button or a tap on the backdrop) writes the choice into the model (the user's state or city, or
// the store type and its index) and into selectedCaretItem; cancel writes nothing. Either way the
// picker then closes, and the opener reads the model.
class ModalSelectionSpinner : public ModalLayer
{
    Q_OBJECT
    Q_PROPERTY(QString labelField MEMBER labelField)
public:
    // Lies over the opener's whole window.
    explicit ModalSelectionSpinner(QWidget *opener);

    // The record field the wheel shows: "name" for states and cities, "nombre" for store types.
    // Set it before dataProvider.
    QString labelField = QStringLiteral("name");

    // The entry chosen by the last confirmation; invalid until then.
    QVariant selectedCaretItem() const { return m_selectedCaretItem; }

    // Records of one kind (State, City or StoreCategory values). The wheel starts on the user's
    // state or city when the list holds it, else on the first entry.
    void setDataProvider(const QVariantList &records);
    QVariantList dataProvider() const;

    SolidBackground *bgSpinner() const { return m_bgSpinner; }
    QWidget *hgSpinner() const { return m_hgSpinner; }
    SolidBackground *spcContainer() const { return m_spcContainer; }
    WheelList *slSpinner() const { return m_slSpinner; }
    AceptCancelButton *btnAceptCancel() const { return m_btnAceptCancel; }

protected:
    void creationComplete() override;
    void resizeEvent(QResizeEvent *event) override;
    void backdropClicked() override;

private:
    void confirm();
    void layoutColumn();

    SolidBackground *m_bgSpinner;
    QWidget *m_hgSpinner;
    SolidBackground *m_spcContainer;
    WheelList *m_slSpinner;
    AceptCancelButton *m_btnAceptCancel;
    QVariant m_selectedCaretItem;
};
