/*
 * Shows a date in three boxes and lets the user change it through a modal picker. The model's
 * user.birthDate is the shared state: when the picker closes, the field reads it back and passes
 * it to setDate(), which stores the day again and fills the boxes. applyLayout() sets colours,
 * fonts and sizes, in the constructor and again on entering the stage, and ends in
 * layoutContent(), which also runs on each resize and relies on those sizes.
 */
#include "ui/components/BirthdDateField.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "platform/tween/Tint.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/ParentFill.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SimpleComboBoxComponent.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextLabel.h"
#include "ui/components/modals/ModalDateSapinner.h"
#include "utilities/DateUtilities.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QMouseEvent>

namespace {
const char kTitleFamily[] = "bariol";

QString text(const char *group, const char *key)
{
    return Texts::text(QLatin1String(group), QLatin1String(key), SingletonSornalia::getInstance()->language);
}
} // namespace

BirthdDateField::BirthdDateField(QWidget *parent)
    : KitWidget(parent), m_sbBirth(new SolidBackground(this)), m_vfContentBirth(new QWidget(this)),
      m_hbTitle(new QWidget(m_vfContentBirth)), m_biTitle(new PictureElement(m_hbTitle)),
      m_txtTitle(new TextLabel(m_hbTitle)), m_vfContentCbox(new QWidget(m_vfContentBirth)),
      m_scmbxDay(new SimpleComboBoxComponent(m_vfContentCbox)),
      m_scmbxMonth(new SimpleComboBoxComponent(m_vfContentCbox)),
      m_scmbxYear(new SimpleComboBoxComponent(m_vfContentCbox))
{
    m_sbBirth->setObjectName(QStringLiteral("sbBirth"));
    m_vfContentBirth->setObjectName(QStringLiteral("vfContentBirth"));
    m_hbTitle->setObjectName(QStringLiteral("hbTitle"));
    m_biTitle->setObjectName(QStringLiteral("biTitle"));
    m_txtTitle->setObjectName(QStringLiteral("txtTitle"));
    m_vfContentCbox->setObjectName(QStringLiteral("vfContentCbox"));
    m_scmbxDay->setObjectName(QStringLiteral("scmbxDay"));
    m_scmbxMonth->setObjectName(QStringLiteral("scmbxMonth"));
    m_scmbxYear->setObjectName(QStringLiteral("scmbxYear"));
    ParentFill::set(m_vfContentBirth, Qt::Horizontal | Qt::Vertical);
    // The whole field is one press target: the boxes only show the date.
    for (SimpleComboBoxComponent *box : {m_scmbxDay, m_scmbxMonth, m_scmbxYear})
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
    applyLayout();
}

void BirthdDateField::applyLayout()
{
    const ImageLibrary &library = KitMetrics::library();
    setFixedHeight(KitMetrics::px(library.heights.h16));
    m_sbBirth->setColor(DataValues::COLOR_DARK_BLUE);
    m_sbBirth->setColorStroke(DataValues::COLOR_DARK_BLUE);
    for (SimpleComboBoxComponent *box : {m_scmbxDay, m_scmbxMonth, m_scmbxYear}) {
        box->setColor(DataValues::COLOR_DARK_BLUE);
        box->setColorStroke(DataValues::COLOR_DARK_BLUE);
        box->setMargin(library.gaps.g11);
        box->setFixedWidth(KitMetrics::px(library.widths.w25));
    }
    // This runs again when the field enters the stage, so a date already in the boxes must not be
    // overwritten.
    if (!m_dateShown)
        showPlaceholders();
    m_txtTitle->setText(text("labels", "birthdate"));
    m_txtTitle->setFont(KitMetrics::font(QString::fromLatin1(kTitleFamily), library.fontSizes.f01));
    m_txtTitle->setColor(QColor::fromRgb(DataValues::COLOR_SOCIAL_ICONS));
    m_biTitle->setSource(library.ICON_CALENDAR_DARK);
    // The dark picture would vanish on the dark plate: it takes the title's grey.
    platform::Tint::set(m_biTitle, QColor::fromRgb(DataValues::COLOR_SOCIAL_ICONS));
    const int side = KitMetrics::px(library.widths.w09);
    m_biTitle->resize(side, side);
    layoutContent();
}

void BirthdDateField::showPlaceholders()
{
    m_scmbxDay->setLabel(text("comboBox", "day"));
    m_scmbxMonth->setLabel(text("comboBox", "month"));
    m_scmbxYear->setLabel(text("comboBox", "year"));
}

void BirthdDateField::setDate(const QDateTime &date)
{
    auto *model = SingletonSornalia::getInstance();
    // The time is cut off, so 14 March 15:30 is kept as 14 March 00:00; an invalid input becomes a
    // null QDateTime, which also clears the stored birth date.
    const QDateTime day = date.isValid() ? QDateTime(date.date(), QTime(0, 0)) : QDateTime();
    if (model->user)
        model->user->birthDate = day;
    if (!day.isValid()) {
        m_dateShown = false;
        showPlaceholders();
        return;
    }
    model->dateUtils = DateUtilities(day, QStringLiteral("esp"));
    m_dateShown = true;
    // The day goes in without a leading zero, so the 4th shows as 4. QDate counts months from 1
    // and the name list from 0, so March takes index 2.
    m_scmbxDay->setLabel(QString::number(day.date().day()));
    // The short Spanish name, whatever the application's language.
    m_scmbxMonth->setLabel(
        DateUtilities::monthNames(QStringLiteral("esp")).value(day.date().month() - 1).left(3) +
        QLatin1Char('.'));
    m_scmbxYear->setLabel(QString::number(day.date().year()));
}

// The slot takes no date from the closing signal but reads what the model holds by then; with no
// user it passes an invalid date, which brings the placeholders back.
void BirthdDateField::openPicker()
{
    // The QPointer turns null once the picker is destroyed, and a picker that is already closing
    // no longer blocks a new one.
    if (currentDateSpinner && !currentDateSpinner->isClosing())
        return; // one picker at a time
    auto *picker = new ModalDateSapinner(this);
    currentDateSpinner = picker;
    connect(picker, &ModalLayer::closing, this, [this] {
        const auto user = SingletonSornalia::getInstance()->user;
        setDate(user ? user->birthDate : QDateTime());
    });
}

void BirthdDateField::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Accepting keeps the press from going on to the parent widgets.
        event->accept();
        openPicker();
        return;
    }
    KitWidget::mousePressEvent(event);
}

void BirthdDateField::addedToStage()
{
    applyLayout();
}

void BirthdDateField::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutContent();
}

void BirthdDateField::layoutContent()
{
    const ImageLibrary &library = KitMetrics::library();
    const int inset = KitMetrics::px(library.gaps.g11);
    // The boxes below the title need their text's whole height; where the field is too low for the
    // design's title band, the band gives way (never below its own text's height).
    const int boxText = m_scmbxDay->txtLabelDisplay()->sizeHint().height();
    const int available = height() - inset / 2;
    // With height 100, inset 10, box text 30 and a design band of 70, 95 are available and the
    // band shrinks to 65; the boxes then get 100 - 65 - 5 = 30, just their text's height.
    const int titleHeight =
        qMax(qMin(KitMetrics::px(library.heights.h15), available - boxText), m_txtTitle->sizeHint().height());
    m_hbTitle->setGeometry(0, 0, width(), titleHeight);
    // applyLayout() has already sized the icon and the boxes, so their sizes are read from the
    // widgets here.
    const int side = m_biTitle->height();
    m_biTitle->move(inset, (titleHeight - side) / 2);
    const int textX = inset + side + inset;
    const int textHeight = qMin(titleHeight, m_txtTitle->sizeHint().height());
    m_txtTitle->setGeometry(textX, (titleHeight - textHeight) / 2, qMax(0, width() - textX - inset),
                            textHeight);

    // The boxes fill what is left below the title, centred across the field.
    const int boxWidth = m_scmbxDay->width();
    // The design's gap, narrowed where the field is too slim for it.
    const int gap = qBound(0, (width() - 3 * boxWidth) / 2, KitMetrics::px(library.gaps.g10));
    // Boxes of 80 in a field of 270 leave 15 for each gap even if the design asks for 20, and the
    // row is 270 wide. Below 240 the gap is 0 and the row sticks out equally on both sides.
    const int rowWidth = 3 * boxWidth + 2 * gap;
    // At least one pixel, since the title may take up the whole height when its own text is tall.
    const int boxHeight = qMax(1, height() - titleHeight - inset / 2);
    m_vfContentCbox->setGeometry((width() - rowWidth) / 2, titleHeight, rowWidth, boxHeight);
    int x = 0;
    for (SimpleComboBoxComponent *box : {m_scmbxDay, m_scmbxMonth, m_scmbxYear}) {
        box->setGeometry(x, 0, boxWidth, boxHeight);
        x += boxWidth + gap;
    }
}
