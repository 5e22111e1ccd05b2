/*
 * Builds the settings screen as one column of two check rows and four buttons over a plain painted
 * background. The constructor sets only structure, names and order; the public members give access
 * to the rows for texts, sizes and handlers.
 */
#include "ui/views/Configuration.h"

#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/CheckBoxItem.h"
#include "ui/components/ParentFill.h"

#include <QPainter>
#include <QVBoxLayout>

Configuration::Configuration(QWidget *parent)
    : KitWidget(parent), vgConfig(new QWidget(this)), vgConfigLayout(new QVBoxLayout(vgConfig)),
      email(new CheckBoxItem(vgConfig)), notifications(new CheckBoxItem(vgConfig)),
      info(new ButtonSolidBackground(vgConfig)), rate(new ButtonSolidBackground(vgConfig)),
      reset(new ButtonSolidBackground(vgConfig)), logout(new ButtonSolidBackground(vgConfig))
{
    setObjectName(QStringLiteral("Configuration"));
    vgConfig->setObjectName(QStringLiteral("vgConfig"));
    email->setObjectName(QStringLiteral("email"));
    notifications->setObjectName(QStringLiteral("notifications"));
    info->setObjectName(QStringLiteral("info"));
    rate->setObjectName(QStringLiteral("rate"));
    reset->setObjectName(QStringLiteral("reset"));
    logout->setObjectName(QStringLiteral("logout"));
    ParentFill::set(vgConfig, Qt::Horizontal | Qt::Vertical);
    vgConfigLayout->setContentsMargins(0, 0, 0, 0);
    // The order of this list is the order on the screen. The casts give the elements one common
    // type, which a braced list in a range-for needs.
    for (QWidget *child :
         {static_cast<QWidget *>(email), static_cast<QWidget *>(notifications), static_cast<QWidget *>(info),
          static_cast<QWidget *>(rate), static_cast<QWidget *>(reset), static_cast<QWidget *>(logout)})
        vgConfigLayout->addWidget(child);
    // Spare height goes below the last button rather than between the rows.
    vgConfigLayout->addStretch(1);
}

void Configuration::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor::fromRgb(BACKGROUND));
}
