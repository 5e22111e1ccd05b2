#pragma once

#include "ui/components/KitWidget.h"

class BirthdDateField;
class ButtonSolidBackground;
class CheckBoxItem;
class Genere;
class PictureElement;
class SolidBackground;
class TextInputCustom;
class TextLabel;

// The account form shared by the registration and my account: a back bar, a title, the column of
// inputs, the acceptance line and the buttons. The view only holds its children and stacks them;
// which of them show, their texts and their spacing are the mediator's. A hidden child takes no
// room. Children added to vgInputs or hgBotones later join the column in the order they were added.
class RegisterForm : public KitWidget
{
    Q_OBJECT
public:
    explicit RegisterForm(QWidget *parent = nullptr);

    // Takes a child off the form for good: hidden, and never shown again by the form.
    static void removeElement(QWidget *child);
    static bool isRemoved(const QWidget *child);

    // Stacks the children again; the form also does so when a child's size or visibility changes.
    void updateLayout();

    QWidget *vgContentRegister;
    QWidget *gBack;
    QWidget *vgBack;
    SolidBackground *bgBack;
    PictureElement *biBack;
    TextLabel *headTitle;
    QWidget *vgInputs;
    TextInputCustom *tiUser;
    TextInputCustom *tiState;
    TextInputCustom *tiCity;
    TextInputCustom *tiMail;
    TextInputCustom *tiPwd;
    TextInputCustom *tiConfirmPwd;
    BirthdDateField *bdfBirthDate;
    Genere *genere;
    CheckBoxItem *cbAccept;
    QWidget *hPolitics;
    QWidget *hgPoliticas;
    QWidget *hgLegal;
    TextLabel *txtPoliticas;
    TextLabel *txtPrivacidad;
    TextLabel *txtAnd;
    TextLabel *txtLegal;
    QWidget *hgBotones;
    ButtonSolidBackground *buVerde;
    ButtonSolidBackground *buAzul;

    // Spacing, in pixels, set by the mediator.
    int contentGap = 0;     // between the parts of vgContentRegister
    int contentTop = 0;     // top inset of vgContentRegister
    int inputsGap = 0;      // between the inputs
    int inputsBottom = 0;   // bottom inset of vgInputs
    int inputsGrowth = 0;   // extra height of vgInputs below its content, as far as the form has room
    int buttonsGap = 0;     // between the buttons
    int buttonsHeight = -1; // height of hgBotones; -1: as high as its buttons
    int sideInset = 0;      // left and right inset of the inputs and buttons

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static QList<QWidget *> shownChildren(const QWidget *group);
    int stackColumn(QWidget *group, int top, int gap, int width);
    void layoutPolitics(int width);

    bool m_layingOut = false;
};
