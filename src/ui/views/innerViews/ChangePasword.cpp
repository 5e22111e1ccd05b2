/*
 * Lays out the password form in two nested columns and connects no signals here. The outer column
 * holds the content widget; the inner one, kept in m_content, stacks the three inputs and the
 * button with zero margins and spacing.
 */
#include "ui/views/innerViews/ChangePasword.h"

#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextInputCustom.h"
#include "vo/DataValues.h"

#include <QVBoxLayout>

// vgContentPassword has to be declared before the inputs and the button, because it is passed to
// them as their parent.
ChangePasword::ChangePasword(QWidget *parent)
    : KitWidget(parent), background(new SolidBackground(this)), vgContentPassword(new QWidget(this)),
      tiCurrentPwd(new TextInputCustom(vgContentPassword)), tiNewPwd(new TextInputCustom(vgContentPassword)),
      tiConfirmPwd(new TextInputCustom(vgContentPassword)),
      saveChanges(new ButtonSolidBackground(vgContentPassword))
{
    background->setColor(DataValues::COLOR_BLUE);
    background->setColorStroke(DataValues::COLOR_BLUE);
    background->lower();
    tiCurrentPwd->setObjectName(QStringLiteral("tiCurrentPwd"));
    tiNewPwd->setObjectName(QStringLiteral("tiNewPwd"));
    tiConfirmPwd->setObjectName(QStringLiteral("tiConfirmPwd"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(vgContentPassword);
    // The stretch takes the spare height, so the content stays at the top.
    outer->addStretch(1);

    m_content = new QVBoxLayout(vgContentPassword);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(0);
    m_content->addWidget(tiCurrentPwd);
    m_content->addWidget(tiNewPwd);
    m_content->addWidget(tiConfirmPwd);
    m_content->addWidget(saveChanges);
}
