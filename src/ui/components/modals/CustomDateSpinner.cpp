/*
 * Keeps three wheel columns and one selected date in step through row indexes. A turned column
 * goes through columnChanged(), which builds a date from the three indexes, while
 * setSelectedDate() brings a date from outside. Both clamp it and end in showDate(), which moves
 * the wheels, stores the date, writes it to the model and emits the change. m_updating is set
 * while this code moves wheels or swaps rows, so that such moves are not read back as a choice.
 */
#include "ui/components/modals/CustomDateSpinner.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "platform/runtime/Clock.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/WheelList.h"
#include "utilities/DateUtilities.h"

namespace {
constexpr int kVisibleRows = 5;

// Both ends are included, so row i stands for from + i. The index arithmetic in columnChanged()
// and showDate() rests on that offset.
QVariantList numbers(int from, int to)
{
    QVariantList list;
    for (int n = from; n <= to; ++n)
        list.append(QString::number(n));
    return list;
}
} // namespace

CustomDateSpinner::CustomDateSpinner(QWidget *parent)
    : KitWidget(parent), m_minDate(QDate(1914, 1, 1), QTime(0, 0)), m_maxDate(platform::Clock::now()),
      m_columns(new QWidget(this)), m_dayList(new WheelList(m_columns)),
      m_monthList(new WheelList(m_columns)), m_yearList(new WheelList(m_columns))
{
    m_columns->setObjectName(QStringLiteral("columns"));
    m_dayList->setObjectName(QStringLiteral("dayList"));
    m_monthList->setObjectName(QStringLiteral("monthList"));
    m_yearList->setObjectName(QStringLiteral("yearList"));
    m_yearList->setDataProvider(numbers(m_minDate.date().year(), m_maxDate.date().year()));
    setLocaleName(QString());
    showDate(m_maxDate.date(), false);
    m_fontSize = KitMetrics::library().fontSizes.f01;
    applyFont();
    for (WheelList *list : {m_dayList, m_monthList, m_yearList})
        connect(list, &WheelList::selectedIndexChanged, this, &CustomDateSpinner::columnChanged);
    applyColumnWidths();
}

QDate CustomDateSpinner::clamp(const QDate &date) const
{
    if (!date.isValid() || date > m_maxDate.date())
        return m_maxDate.date();
    return date < m_minDate.date() ? m_minDate.date() : date;
}

void CustomDateSpinner::setSelectedDate(const QDate &date)
{
    showDate(clamp(date));
}

void CustomDateSpinner::columnChanged()
{
    if (m_updating)
        return;
    const int year = m_minDate.date().year() + qMax(0, m_yearList->selectedIndex());
    const int month = qMax(0, m_monthList->selectedIndex()) + 1;
    // The day is cut to the month's length before the date is built: from 31 January, a turn to
    // April gives min(31, 30) = 30 April. An uncut QDate(year, 4, 31) would be invalid, and
    // clamp() would jump to the latest day.
    const int day = qMin(qMax(0, m_dayList->selectedIndex()) + 1, QDate(year, month, 1).daysInMonth());
    showDate(clamp(QDate(year, month, day)));
}

void CustomDateSpinner::showDate(const QDate &date, bool announce)
{
    m_updating = true;
    m_yearList->setSelectedIndex(date.year() - m_minDate.date().year());
    m_monthList->setSelectedIndex(date.month() - 1);
    // The day rows must fit the month before a day is selected. They are replaced only when the
    // length differs, as from January to April, but not from July to August.
    if (m_dayList->count() != date.daysInMonth())
        m_dayList->setDataProvider(numbers(1, date.daysInMonth()));
    m_dayList->setSelectedIndex(date.day() - 1);
    m_updating = false;
    // This test comes after the wheels are set because a clamped turn can end on the date already
    // selected: if the latest day is 10 June, turning to July leads back to 10 June. The columns
    // must then return, though nothing is written or emitted.
    if (date == m_selectedDate)
        return;
    m_selectedDate = date;
    if (!announce)
        return;
    if (auto user = SingletonSornalia::getInstance()->user)
        user->birthDate = QDateTime(date, QTime(0, 0));
    emit selectedDateChanged(date);
}

void CustomDateSpinner::setLocaleName(const QString &locale)
{
    m_locale = locale;
    QString language = SingletonSornalia::getInstance()->language;
    if (locale.startsWith(QLatin1String("es")))
        language = QStringLiteral("esp");
    else if (locale.startsWith(QLatin1String("en")))
        language = QStringLiteral("eng");
    QVariantList names;
    for (const QString &name : DateUtilities::monthNames(language))
        names.append(name);
    m_updating = true;
    m_monthList->setDataProvider(names);
    m_updating = false;
}

void CustomDateSpinner::setFontFamily(const QString &family)
{
    m_family = family;
    applyFont();
}

void CustomDateSpinner::setFontSize(double size)
{
    m_fontSize = size;
    applyFont();
}

void CustomDateSpinner::applyFont()
{
    const QFont font = KitMetrics::font(m_family, m_fontSize);
    for (WheelList *list : {m_dayList, m_monthList, m_yearList})
        list->setFont(font);
}

void CustomDateSpinner::setColor(const QColor &color)
{
    for (WheelList *list : {m_dayList, m_monthList, m_yearList})
        list->setTextColor(color);
}

void CustomDateSpinner::setAccentColor(const QColor &color)
{
    for (WheelList *list : {m_dayList, m_monthList, m_yearList})
        list->setAccentColor(color);
}

int CustomDateSpinner::columnsWidth() const
{
    const ImageLibrary &library = KitMetrics::library();
    return KitMetrics::px(library.widths.w15) + KitMetrics::px(library.widths.w16 * 1.5) +
           KitMetrics::px(library.widths.w17);
}

void CustomDateSpinner::applyColumnWidths()
{
    const ImageLibrary &library = KitMetrics::library();
    const int day = KitMetrics::px(library.widths.w15);
    const int month = KitMetrics::px(library.widths.w16 * 1.5);
    const int year = KitMetrics::px(library.widths.w17);
    const int total = day + month + year;
    const int h = height();
    m_columns->setGeometry((width() - total) / 2, 0, total, h);
    m_dayList->setGeometry(0, 0, day, h);
    m_monthList->setGeometry(day, 0, month, h);
    m_yearList->setGeometry(day + month, 0, year, h);
    const int row = qMax(1, h / kVisibleRows);
    for (WheelList *list : {m_dayList, m_monthList, m_yearList}) {
        if (list->rowHeight() != row)
            list->setRowHeight(row);
    }
    // The width is stored before the signal because a listener may resize this widget and so
    // re-enter here; the nested call then finds it equal and stays quiet. The first signal leaves
    // from the constructor, before a host can connect, so a host reads columnsWidth() for the
    // starting value.
    if (total != m_columnsWidth) {
        m_columnsWidth = total;
        emit columnsWidthChanged(total);
    }
}

void CustomDateSpinner::addedToStage()
{
    applyColumnWidths();
}

void CustomDateSpinner::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    applyColumnWidths();
}
