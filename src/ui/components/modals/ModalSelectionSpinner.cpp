/*
 * Shows a list of records on one wheel and recognises their kind by the type of the first one.
 * That kind decides both where setDataProvider() starts the wheel and which part of the model
 * confirm() writes. The accept button and the backdrop lead to confirm(), while cancel goes
 * straight to destroy(). The model is untouched while the wheel turns, so there is nothing to
 * restore.
 */
#include "ui/components/modals/ModalSelectionSpinner.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/vos/City.h"
#include "mvcs/vos/State.h"
#include "mvcs/vos/StoreCategory.h"
#include "ui/components/AceptCancelButton.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/ParentFill.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/WheelList.h"
#include "vo/DataValues.h"

#include <QApplication>

namespace {
const char kFamily[] = "raleway";
constexpr double kBackdropAlpha = 0.92;
constexpr int kVisibleRows = 5;

// Only the first record is looked at, so a list must not mix kinds. An empty list is of no kind.
template <class T>
bool holds(const QVariantList &records)
{
    return !records.isEmpty() && records.first().metaType() == QMetaType::fromType<T>();
}
} // namespace

ModalSelectionSpinner::ModalSelectionSpinner(QWidget *opener)
    : ModalLayer(opener), m_bgSpinner(new SolidBackground(this)), m_hgSpinner(new QWidget(this)),
      m_spcContainer(new SolidBackground(m_hgSpinner)), m_slSpinner(new WheelList(m_spcContainer)),
      m_btnAceptCancel(new AceptCancelButton(m_hgSpinner))
{
    setObjectName(QStringLiteral("ModalSelectionSpinner"));
    m_bgSpinner->setObjectName(QStringLiteral("bgSpinner"));
    m_hgSpinner->setObjectName(QStringLiteral("hgSpinner"));
    m_spcContainer->setObjectName(QStringLiteral("spcContainer"));
    m_slSpinner->setObjectName(QStringLiteral("slSpinner"));
    m_btnAceptCancel->setObjectName(QStringLiteral("btnAceptCancel"));
    m_bgSpinner->setColor(DataValues::COLOR_DARK_BLUE);
    m_bgSpinner->setColorStroke(DataValues::COLOR_DARK_BLUE);
    m_bgSpinner->setAlphaBackground(kBackdropAlpha);
    // Without this, a press on a bare part of the column would pass up to the layer and count as a
    // tap on the backdrop, which confirms the choice.
    m_hgSpinner->setAttribute(Qt::WA_NoMousePropagation);
    // The box is placed in the column rather than spread over it.
    ParentFill::set(m_spcContainer, Qt::Orientations());
    m_spcContainer->setColor(DataValues::COLOR_WHITE);
    m_spcContainer->setColorStroke(DataValues::COLOR_WHITE);

    const ImageLibrary &library = KitMetrics::library();
    m_slSpinner->setFont(KitMetrics::font(QString::fromLatin1(kFamily), library.fontSizes.f01));
    m_slSpinner->setTextColor(QColor(DataValues::COLOR_GRAY_BUTTON_LABEL));
    m_slSpinner->setAccentColor(QColor(DataValues::COLOR_SOCIAL_ICONS));
    connect(m_btnAceptCancel->btnAcept(), &ButtonSolidBackground::pressed, this,
            &ModalSelectionSpinner::confirm);
    connect(m_btnAceptCancel->btnCancel(), &ButtonSolidBackground::pressed, this, &ModalLayer::destroy);
    present();
}

void ModalSelectionSpinner::creationComplete()
{
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    layoutColumn();
    m_slSpinner->setFocus();
}

QVariantList ModalSelectionSpinner::dataProvider() const
{
    return m_slSpinner->dataProvider();
}

void ModalSelectionSpinner::setDataProvider(const QVariantList &records)
{
    m_slSpinner->setLabelField(labelField);
    m_slSpinner->setDataProvider(records);
    const auto user = SingletonSornalia::getInstance()->user;
    int preselected = -1;
    // Stops at the first match, or at once when there is no user. With the user's state 7 and ids
    // 3, 5, 7 the wheel starts on row 2; with no match, -1 is raised to row 0. Store types are not
    // compared with anything and start on row 0 too.
    for (int i = 0; user && i < records.size() && preselected < 0; ++i) {
        if (holds<State>(records) && records.at(i).value<State>().id == user->state)
            preselected = i;
        else if (holds<City>(records) && records.at(i).value<City>().id == user->city())
            preselected = i;
    }
    m_slSpinner->setSelectedIndex(qMax(0, preselected));
}

void ModalSelectionSpinner::confirm()
{
    // Once the layer is closing the opener has been told, so a second press must not change the
    // model any more.
    if (isClosing())
        return;
    // Comes before the index and item are read, so that both belong to the row the wheel settled
    // on.
    m_slSpinner->settle();
    const QVariantList records = m_slSpinner->dataProvider();
    const int index = m_slSpinner->selectedIndex();
    const QVariant record = m_slSpinner->selectedItem();
    auto *model = SingletonSornalia::getInstance();
    // With no valid entry the model keeps its values, but the picker still closes. States and
    // cities also need a user; without one the later kind tests fail as well and nothing is
    // written.
    if (record.isValid()) {
        if (holds<State>(records) && model->user)
            model->user->state = record.value<State>().id;
        else if (holds<City>(records) && model->user)
            model->user->setCity(record.value<City>().id);
        else if (holds<StoreCategory>(records)) {
            // Only the store-type picker owns the store-type choice.
            model->selectedStoreCategory = record.value<StoreCategory>();
            model->selectedStoreCategoryIndex = index;
        }
    }
    // Stored before destroy(), because closing() is emitted inside it and its listeners may read
    // the choice.
    m_selectedCaretItem = record;
    destroy();
}

void ModalSelectionSpinner::backdropClicked()
{
    confirm();
}

void ModalSelectionSpinner::resizeEvent(QResizeEvent *event)
{
    ModalLayer::resizeEvent(event);
    layoutColumn();
}

void ModalSelectionSpinner::layoutColumn()
{
    // The wheel box is as wide as the date wheel's three columns, so both pickers look alike; the
    // button pair takes the box's width.
    const ImageLibrary &library = KitMetrics::library();
    const int boxWidth =
        qMin(width(), KitMetrics::px(library.widths.w15) + KitMetrics::px(library.widths.w16 * 1.5) +
                          KitMetrics::px(library.widths.w17));
    const int boxHeight = KitMetrics::px(library.heights.h03);
    const int gap = KitMetrics::px(library.gaps.g03);
    const int buttonsHeight = m_btnAceptCancel->height();
    const int columnHeight = boxHeight + gap + buttonsHeight;
    // The column is centred as a whole: in a window 600 high, a box of 200, a gap of 20 and
    // buttons of 60 make 280, so it starts at y = 160.
    m_hgSpinner->setGeometry((width() - boxWidth) / 2, (height() - columnHeight) / 2, boxWidth, columnHeight);
    m_spcContainer->setGeometry(0, 0, boxWidth, boxHeight);
    m_slSpinner->setGeometry(0, 0, boxWidth, boxHeight);
    // Five rows fill the box, 200 giving rows of 40. The lower bound matters for a box under 5
    // high, where the division gives 0.
    m_slSpinner->setRowHeight(qMax(1, boxHeight / kVisibleRows));
    m_btnAceptCancel->setGeometry(0, boxHeight + gap, m_spcContainer->width(), buttonsHeight);
}
