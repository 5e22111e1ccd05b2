/*
 * Builds the log-in screen from nested columns over a coloured backdrop. The root column holds the
 * logo box and the content group, and the content group holds the input fields above the buttons
 * and the link. Each group has its own layout, published through an accessor, so gaps and insets
 * can be changed for one group alone.
 */
#include "ui/views/Login.h"

#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextInputCustom.h"
#include "ui/components/TextLabel.h"
#include "vo/DataValues.h"

#include <QVBoxLayout>

namespace {

// Constructing the layout with an owner installs it on that widget, so this may be called only
// once for a widget. Margins and spacing start at zero instead of the style's defaults.
QVBoxLayout *column(QWidget *owner)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

Login::Login(QWidget *parent)
    : KitWidget(parent), background(new SolidBackground(this)), vgLogo(new QWidget(this)),
      biLogo(new PictureElement(vgLogo)), vgContentLogin(new QWidget(this)),
      vgInput(new QWidget(vgContentLogin)), vgLogin(new QWidget(vgContentLogin)),
      tiUsuario(new TextInputCustom(vgInput)), tiContrasenia(new TextInputCustom(vgInput)),
      buVerde(new ButtonSolidBackground(vgLogin)), buAzul(new ButtonSolidBackground(vgLogin)),
      btnNext(new ButtonSolidBackground(vgLogin)), txtOlivdaste(new TextLabel(vgLogin))
{
    background->setColor(DataValues::COLOR_BLUE);
    background->setColorStroke(DataValues::COLOR_BLUE);
    // The backdrop belongs to none of the columns; at the bottom of the stack it cannot cover
    // them.
    background->lower();
    biLogo->setFit(PictureElement::Fit::Contain);
    tiUsuario->setObjectName(QStringLiteral("tiUsuario"));
    tiContrasenia->setObjectName(QStringLiteral("tiContrasenia"));
    // The link takes presses, unlike a plain label.
    txtOlivdaste->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    txtOlivdaste->setAlignment(Qt::AlignCenter);
    txtOlivdaste->setCursor(Qt::PointingHandCursor);

    m_root = column(this);
    m_root->addWidget(vgLogo);
    m_root->addWidget(vgContentLogin);
    m_root->addStretch(1);

    m_logo = column(vgLogo);
    // Aligned this way the logo keeps its own size, at the top centre of its box, and the stretch
    // below takes the rest.
    m_logo->addWidget(biLogo, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_logo->addStretch(1);

    m_content = column(vgContentLogin);
    m_content->addWidget(vgInput);
    m_content->addWidget(vgLogin);

    m_input = column(vgInput);
    m_input->addWidget(tiUsuario);
    m_input->addWidget(tiContrasenia);

    m_login = column(vgLogin);
    m_login->addWidget(buVerde);
    m_login->addWidget(buAzul);
    m_login->addWidget(btnNext);
    m_login->addWidget(txtOlivdaste);
}
