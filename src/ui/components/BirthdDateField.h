#pragma once

#include "ui/components/KitWidget.h"
#include "ui/components/modals/ModalDateSapinner.h"

#include <QDateTime>
#include <QPointer>

class PictureElement;
class SimpleComboBoxComponent;
class SolidBackground;
class TextLabel;

// The birth-date field: a title with its icon over three boxes, day, month (Spanish short name) and
// year. A press anywhere on it opens the date picker over the window; when the picker closes the
// boxes show the model's user.birthDate.
class BirthdDateField : public KitWidget
{
    Q_OBJECT
public:
    explicit BirthdDateField(QWidget *parent = nullptr);

    // Stores the date's day (at 00:00) in user.birthDate, makes the model's dateUtils over it in
    // Spanish and shows it in the boxes. An invalid date shows the boxes' own titles again.
    void setDate(const QDateTime &date);

    // The date picker opened last.
    QPointer<ModalDateSapinner> currentDateSpinner;

    SolidBackground *sbBirth() const { return m_sbBirth; }
    QWidget *vfContentBirth() const { return m_vfContentBirth; }
    QWidget *hbTitle() const { return m_hbTitle; }
    PictureElement *biTitle() const { return m_biTitle; }
    TextLabel *txtTitle() const { return m_txtTitle; }
    QWidget *vfContentCbox() const { return m_vfContentCbox; }
    SimpleComboBoxComponent *scmbxDay() const { return m_scmbxDay; }
    SimpleComboBoxComponent *scmbxMonth() const { return m_scmbxMonth; }
    SimpleComboBoxComponent *scmbxYear() const { return m_scmbxYear; }

protected:
    void addedToStage() override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void openPicker();
    void applyLayout();
    void layoutContent();
    void showPlaceholders();

    SolidBackground *m_sbBirth;
    QWidget *m_vfContentBirth;
    QWidget *m_hbTitle;
    PictureElement *m_biTitle;
    TextLabel *m_txtTitle;
    QWidget *m_vfContentCbox;
    SimpleComboBoxComponent *m_scmbxDay;
    SimpleComboBoxComponent *m_scmbxMonth;
    SimpleComboBoxComponent *m_scmbxYear;
    bool m_dateShown = false;
};
