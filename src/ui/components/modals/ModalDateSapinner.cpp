/*
 * Frames a date wheel as a dialog and remembers the date to go back to. The constructor builds the
 * fixed parts and ends with present(); creationComplete() then reads the user, makes the wheel and
 * connects the buttons. The wheel itself writes to the model, so this class only saves the old
 * date, restores it on cancel and closes. layoutColumn() places the column and runs again when the
 * window or the width of the button pair changes.
 */
#include "ui/components/modals/ModalDateSapinner.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "ui/components/AceptCancelButton.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/ParentFill.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextLabel.h"
#include "ui/components/WheelList.h"
#include "ui/components/modals/CustomDateSpinner.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {
constexpr QRgb kWheelText = DataValues::COLOR_GRAY_BUTTON_LABEL;
const char kFamily[] = "raleway";
constexpr double kBackdropAlpha = 0.92;
} // namespace

ModalDateSapinner::ModalDateSapinner(QWidget *opener)
    : ModalLayer(opener), m_bgSpinner(new SolidBackground(this)), m_hgSpinner(new QWidget(this)),
      m_txtInstruction(new TextLabel(m_hgSpinner)), m_plate(new SolidBackground),
      m_btnAceptCancel(new AceptCancelButton(m_hgSpinner))
{
    setObjectName(QStringLiteral("ModalDateSapinner"));
    m_bgSpinner->setObjectName(QStringLiteral("bgSpinner"));
    m_hgSpinner->setObjectName(QStringLiteral("hgSpinner"));
    m_txtInstruction->setObjectName(QStringLiteral("txtInstruction"));
    m_btnAceptCancel->setObjectName(QStringLiteral("btnAceptCancel"));
    m_bgSpinner->setColor(DataValues::COLOR_DARK_BLUE);
    m_bgSpinner->setColorStroke(DataValues::COLOR_DARK_BLUE);
    m_bgSpinner->setAlphaBackground(kBackdropAlpha);
    // Presses on the column are the wheel's and the buttons'; only those around it reach the backdrop.
    m_hgSpinner->setAttribute(Qt::WA_NoMousePropagation);
    m_txtInstruction->setAlignment(Qt::AlignCenter);
    m_plate->setParent(m_hgSpinner);
    ParentFill::set(m_plate, Qt::Orientations()); // placed under the wheel, not spread over the column
    m_plate->setObjectName(QStringLiteral("spinnerPlate"));
    m_plate->setColor(DataValues::COLOR_WHITE);
    m_plate->setColorStroke(DataValues::COLOR_WHITE);
    // Called from this constructor and not the base's, since a virtual call made while ModalLayer
    // is being constructed would not reach the creationComplete() below.
    present();
}

void ModalDateSapinner::creationComplete()
{
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    const auto model = SingletonSornalia::getInstance();
    const ImageLibrary &library = KitMetrics::library();
    const QDateTime birthDate = model->user ? model->user->birthDate : QDateTime();
    // Saved before the wheel gets the date, because the wheel may clamp it and write the result at
    // once: 1 May 1900 becomes 1 January 1914 in the model, and cancel must still bring back 1900.
    // With no user the date is invalid and the wheel stays on its latest day.
    m_initialDate = birthDate.date();

    m_txtInstruction->setText(Texts::text(u"labels"_s, u"selectBirthdate"_s, model->language));
    m_txtInstruction->setColor(QColor::fromRgb(DataValues::COLOR_WHITE));
    m_txtInstruction->setFont(KitMetrics::font(QString::fromLatin1(kFamily), library.fontSizes.f01));

    auto *spinner = new CustomDateSpinner(m_hgSpinner);
    spinner->setObjectName(QStringLiteral("dateSpinner"));
    connect(spinner, &CustomDateSpinner::columnsWidthChanged, this,
            [this](int width) { setResizeAceptCancel(width); });
    spinner->setFontFamily(QString::fromLatin1(kFamily));
    spinner->setFontSize(library.fontSizes.f01);
    spinner->setColor(kWheelText);
    spinner->setAccentColor(kWheelText);
    spinner->setLocaleName(QStringLiteral("es_MX"));
    spinner->setSelectedDate(birthDate.date());
    // Set before the width, so that the layout which setResizeAceptCancel() runs already places
    // the wheel. The width is read here because the wheel's constructor announced it before the
    // connection above was made.
    m_dateSpinner = spinner;
    setResizeAceptCancel(spinner->columnsWidth());
    // Qt keeps a child added to an already visible parent hidden until it is shown explicitly.
    spinner->show();

    connect(m_btnAceptCancel->btnAcept(), &ButtonSolidBackground::pressed, this, &ModalDateSapinner::accept);
    connect(m_btnAceptCancel->btnCancel(), &ButtonSolidBackground::pressed, this, &ModalDateSapinner::cancel);
    layoutColumn();
    spinner->dayList()->setFocus();
}

void ModalDateSapinner::setResizeAceptCancel(double width)
{
    m_resizeAceptCancel = width;
    layoutColumn();
}

void ModalDateSapinner::resizeEvent(QResizeEvent *event)
{
    ModalLayer::resizeEvent(event);
    layoutColumn();
}

void ModalDateSapinner::layoutColumn()
{
    const ImageLibrary &library = KitMetrics::library();
    const int gap = KitMetrics::px(library.gaps.g03);
    const int textHeight = m_txtInstruction->sizeHint().height();
    const int wheelHeight = KitMetrics::px(library.heights.h03);
    const int buttonsHeight = m_btnAceptCancel->height();
    const int pairWidth = qMax(0, KitMetrics::px(m_resizeAceptCancel));
    // The text is held to the window's width and the pair sets the minimum. With a window of 400,
    // a text of 360 and a pair of 300, the column is 360 wide at x = 20 and the plate starts at 30
    // in it. The wheel, 400 wide, starts at -20, so its 300 of columns begin at 50 - 20 = 30,
    // right over the plate.
    const int columnWidth = qMax(pairWidth, qMin(width(), m_txtInstruction->textWidth()));
    const int columnHeight = textHeight + gap + wheelHeight + gap + buttonsHeight;
    m_hgSpinner->setGeometry((width() - columnWidth) / 2, (height() - columnHeight) / 2, columnWidth,
                             columnHeight);
    m_txtInstruction->setGeometry(0, 0, columnWidth, textHeight);
    m_plate->setGeometry((columnWidth - pairWidth) / 2, textHeight + gap, pairWidth, wheelHeight);
    // Resizes can come before creationComplete() has made the wheel.
    if (m_dateSpinner) {
        // As wide as the application; its columns sit in its middle, over the plate.
        m_dateSpinner->setGeometry((columnWidth - width()) / 2, textHeight + gap, width(), wheelHeight);
    }
    m_btnAceptCancel->setGeometry((columnWidth - pairWidth) / 2, textHeight + gap + wheelHeight + gap,
                                  pairWidth, buttonsHeight);
}

void ModalDateSapinner::backdropClicked()
{
    accept();
}

void ModalDateSapinner::accept()
{
    // The wheels are settled before destroy(), which emits closing(): the opener reads the birth
    // date at that moment.
    if (m_dateSpinner) {
        for (WheelList *list :
             {m_dateSpinner->dayList(), m_dateSpinner->monthList(), m_dateSpinner->yearList()})
            list->settle();
    }
    destroy();
}

void ModalDateSapinner::cancel()
{
    // An invalid initial date gives an invalid QDateTime, so a user who had no birth date is again
    // without one.
    if (auto user = SingletonSornalia::getInstance()->user)
        user->birthDate = QDateTime(m_initialDate, QTime(0, 0));
    destroy();
}
