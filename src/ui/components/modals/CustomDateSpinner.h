#pragma once

#include "ui/components/KitWidget.h"

#include <QDate>
#include <QDateTime>

class WheelList;

// The date wheel: day, month and year columns side by side, held between minDate (1 January 1914)
// and maxDate (the moment the wheel was made). A date outside that range is taken as the nearest
// end. The day column is as long as the chosen month. The wheel starts on the latest day; every
// later change of the selected date is written to the model's user.birthDate, at 00:00.
class CustomDateSpinner : public KitWidget
{
    Q_OBJECT
    Q_PROPERTY(QDate selectedDate READ selectedDate WRITE setSelectedDate NOTIFY selectedDateChanged)
public:
    explicit CustomDateSpinner(QWidget *parent = nullptr);

    QDateTime minDate() const { return m_minDate; }
    QDateTime maxDate() const { return m_maxDate; }

    QDate selectedDate() const { return m_selectedDate; }
    // Clamped into the range; an invalid date is taken as the latest one.
    void setSelectedDate(const QDate &date);

    // Only the day-month-year mode ("date") is built.
    QString displayMode() const { return QStringLiteral("date"); }
    // The month names follow the locale: "es…" Spanish, "en…" English; with no locale, the
    // application's language.
    QString localeName() const { return m_locale; }
    void setLocaleName(const QString &locale);

    void setFontFamily(const QString &family);
    void setFontSize(double size);
    void setColor(const QColor &color);
    void setAccentColor(const QColor &color);

    // The width of the three columns together.
    int columnsWidth() const;

    QWidget *columns() const { return m_columns; }
    WheelList *dayList() const { return m_dayList; }
    WheelList *monthList() const { return m_monthList; }
    WheelList *yearList() const { return m_yearList; }

signals:
    void selectedDateChanged(const QDate &date);
    // The columns' container took its width; the host sizes its button pair to it.
    void columnsWidthChanged(int width);

protected:
    void addedToStage() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QDate clamp(const QDate &date) const;
    void columnChanged();
    void showDate(const QDate &date, bool announce = true);
    void applyColumnWidths();
    void applyFont();

    QDateTime m_minDate;
    QDateTime m_maxDate;
    QDate m_selectedDate;
    QString m_locale;
    QString m_family = QStringLiteral("raleway");
    double m_fontSize = 0;
    bool m_updating = false;
    int m_columnsWidth = -1;

    QWidget *m_columns;
    WheelList *m_dayList;
    WheelList *m_monthList;
    WheelList *m_yearList;
};
