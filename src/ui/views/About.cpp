/*
 * Builds the about page as a single column and paints its plain background. The constructor
 * creates the children, names them and stacks them in vgAboutLayout; texts and press handling are
 * left to the owner of the page, which reaches the children through the public members.
 */
#include "ui/views/About.h"

#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/ParentFill.h"
#include "ui/components/PictureElement.h"
#include "ui/components/TextLabel.h"

#include <QPainter>
#include <QVBoxLayout>

// Members are initialised in the order the class declares them, so a container such as vgAbout or
// gLogo must stay declared ahead of the children that take it as parent.
About::About(QWidget *parent)
    : KitWidget(parent), vgAbout(new QWidget(this)), vgAboutLayout(new QVBoxLayout(vgAbout)),
      gLogo(new QWidget(vgAbout)), logo(new PictureElement(gLogo)), txtVersion(new TextLabel(vgAbout)),
      txtSQL(new TextLabel(vgAbout)), txtAddress(new TextLabel(vgAbout)), txtContact(new TextLabel(vgAbout)),
      btnLegal(new ButtonSolidBackground(vgAbout))
{
    setObjectName(QStringLiteral("About"));
    vgAbout->setObjectName(QStringLiteral("vgAbout"));
    gLogo->setObjectName(QStringLiteral("gLogo"));
    logo->setObjectName(QStringLiteral("logo"));
    txtVersion->setObjectName(QStringLiteral("txtVersion"));
    txtSQL->setObjectName(QStringLiteral("txtSQL"));
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    txtContact->setObjectName(QStringLiteral("txtContact"));
    btnLegal->setObjectName(QStringLiteral("btnLegal"));
    ParentFill::set(vgAbout, Qt::Horizontal | Qt::Vertical);
    ParentFill::set(logo, Qt::Horizontal | Qt::Vertical);
    // The contact line is pressed like a link; the other labels let presses through.
    txtContact->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    txtContact->setCursor(Qt::PointingHandCursor);
    for (TextLabel *label : {txtVersion, txtSQL, txtAddress, txtContact}) {
        label->setColor(Qt::white);
        label->setAlignment(Qt::AlignCenter);
    }
    vgAboutLayout->setContentsMargins(0, 0, 0, 0);
    // Centring leaves gLogo at its own width instead of stretching it across the column.
    vgAboutLayout->addWidget(gLogo, 0, Qt::AlignHCenter);
    for (QWidget *child : {static_cast<QWidget *>(txtVersion), static_cast<QWidget *>(txtSQL),
                           static_cast<QWidget *>(txtAddress), static_cast<QWidget *>(txtContact),
                           static_cast<QWidget *>(btnLegal)})
        vgAboutLayout->addWidget(child);
    // The stretch takes the spare height, which keeps the rows together at the top.
    vgAboutLayout->addStretch(1);
}

void About::paintEvent(QPaintEvent *)
{
    // fromRgb ignores the alpha byte, so 0x2B485D, whose top byte is zero, still paints opaque.
    QPainter(this).fillRect(rect(), QColor::fromRgb(BACKGROUND));
}
