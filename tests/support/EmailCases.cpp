/*
 * Fills a Qt Test data table with addresses and the verdict expected for each.
 */
#include "support/EmailCases.h"

#include <QString>
#include <QtTest>

namespace testsupport {

void addEmailRuleRows()
{
    // Columns must exist before the first row, and each row streams its values in this order.
    QTest::addColumn<QString>("mail");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("two-letter ending") << "ana.lopez_1-x@correo-mx.com.mx" << true;
    QTest::newRow("six-letter ending") << "ana@correo.online" << true;
    QTest::newRow("store") << "ana@correo.store" << true;
    QTest::newRow("museum") << "ana@correo.museum" << true;
    // This ending has the longest accepted length. The 64-letter row goes one over, just as the
    // one-letter row falls one short of the two-letter minimum.
    QTest::newRow("63-letter ending")
        << QStringLiteral("ana@correo.") + QString(63, QLatin1Char('a')) << true;
    QTest::newRow("upper case") << "Ana@Correo.MX" << true;
    QTest::newRow("64-letter ending")
        << QStringLiteral("ana@correo.") + QString(64, QLatin1Char('a')) << false;
    QTest::newRow("one-letter ending") << "ana@correo.m" << false;
    QTest::newRow("digit in the ending") << "ana@correo.c0m" << false;
    QTest::newRow("no dot after the at sign") << "ana@correomx" << false;
    QTest::newRow("no at sign") << "ana.correo.mx" << false;
    QTest::newRow("empty") << "" << false;
}

} // namespace testsupport
