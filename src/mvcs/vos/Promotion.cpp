/*
 * Builds promotions: both constructors draw a random ordering key, but only the default one reads
 * the clock.
 */
#include "mvcs/vos/Promotion.h"

#include "platform/runtime/Clock.h"

#include <QRandomGenerator>

#include <cmath>

Promotion::Promotion() : ordenAparicion(drawOrdenAparicion())
{
    const QDateTime now = platform::Clock::now().toLocalTime();
    // One reading serves both ends, so a fresh promotion starts and ends at the same instant.
    m_inicioPromocion = now;
    m_finPromocion = now;
}

Promotion::Promotion(WithoutDates) : ordenAparicion(drawOrdenAparicion()) {}

int Promotion::drawOrdenAparicion()
{
    // A draw of 0.5 gives 499999.
    return static_cast<int>(std::floor(QRandomGenerator::global()->generateDouble() * 999999.0));
}
