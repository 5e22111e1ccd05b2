/*
 * Builds the account form and stacks it by hand instead of with Qt layouts. updateLayout() places
 * the back bar, sizes each part from its children, then sets the parts one below the other. It
 * runs on a resize and when a LayoutRequest reaches the form or one of the filtered groups. A
 * child takes no room while it is hidden or once removeElement() has marked it; showing it again
 * undoes only the first. The spacing fields are read on each pass, so a change to them shows after
 * the next updateLayout().
 */
#include "ui/views/RegisterForm.h"

#include "models/ImageLibrary.h"
#include "ui/components/BirthdDateField.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/CheckBoxItem.h"
#include "ui/components/Genere.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextInputCustom.h"
#include "ui/components/TextLabel.h"
#include "vo/DataValues.h"

#include <QEvent>
#include <QPainter>

namespace {
// Name of a dynamic property, so any widget can carry the mark without a class of its own.
const char kRemoved[] = "removedFromForm";

// Returns the pointer it was given, so a widget can be made and named inside the initialiser list.
template <class T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
} // namespace

// Members initialise in the header's declaration order, so each group must be declared before the
// widgets made inside it. Creation order is also the order shownChildren() finds, so moving the
// declaration of an input moves that input on the form.
RegisterForm::RegisterForm(QWidget *parent)
    : KitWidget(parent), vgContentRegister(named(new QWidget(this), "vgContentRegister")),
      gBack(named(new QWidget(this), "gBack")), vgBack(named(new QWidget(gBack), "vgBack")),
      bgBack(named(new SolidBackground(vgBack), "bgBack")),
      biBack(named(new PictureElement(vgBack), "biBack")),
      headTitle(named(new TextLabel(vgContentRegister), "headTitle")),
      vgInputs(named(new QWidget(vgContentRegister), "vgInputs")),
      tiUser(named(new TextInputCustom(vgInputs), "tiUser")),
      tiState(named(new TextInputCustom(vgInputs), "tiState")),
      tiCity(named(new TextInputCustom(vgInputs), "tiCity")),
      tiMail(named(new TextInputCustom(vgInputs), "tiMail")),
      tiPwd(named(new TextInputCustom(vgInputs), "tiPwd")),
      tiConfirmPwd(named(new TextInputCustom(vgInputs), "tiConfirmPwd")),
      bdfBirthDate(named(new BirthdDateField(vgInputs), "bdfBirthDate")),
      genere(named(new Genere(vgInputs), "genere")), cbAccept(named(new CheckBoxItem(vgInputs), "cbAccept")),
      hPolitics(named(new QWidget(vgContentRegister), "hPolitics")),
      hgPoliticas(named(new QWidget(hPolitics), "hgPoliticas")),
      hgLegal(named(new QWidget(hPolitics), "hgLegal")),
      txtPoliticas(named(new TextLabel(hgPoliticas), "txtPoliticas")),
      txtPrivacidad(named(new TextLabel(hgPoliticas), "txtPrivacidad")),
      txtAnd(named(new TextLabel(hgLegal), "txtAnd")), txtLegal(named(new TextLabel(hgLegal), "txtLegal")),
      hgBotones(named(new QWidget(vgContentRegister), "hgBotones")),
      buVerde(named(new ButtonSolidBackground(hgBotones), "buVerde")),
      buAzul(named(new ButtonSolidBackground(hgBotones), "buAzul"))
{
    tiUser->setIcon(QStringLiteral("user"));
    tiState->setIcon(QStringLiteral("location"));
    tiCity->setIcon(QStringLiteral("location"));
    tiMail->setIcon(QStringLiteral("email"));
    tiPwd->setIcon(QStringLiteral("key"));
    tiConfirmPwd->setIcon(QStringLiteral("key"));
    tiPwd->setDisplayAsPassword(true);
    tiConfirmPwd->setDisplayAsPassword(true);

    // The bar takes the presses as one piece; the links take their own clicks.
    bgBack->setAttribute(Qt::WA_TransparentForMouseEvents);
    txtPrivacidad->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    txtLegal->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    txtPrivacidad->setCursor(Qt::PointingHandCursor);
    txtLegal->setCursor(Qt::PointingHandCursor);

    const QColor white = QColor::fromRgb(DataValues::COLOR_WHITE);
    const QColor link = QColor::fromRgb(DataValues::BRAND_COLOR);
    headTitle->setColor(white);
    headTitle->setAlignment(Qt::AlignCenter);
    txtPoliticas->setColor(white);
    txtAnd->setColor(white);
    txtPrivacidad->setColor(link);
    txtLegal->setColor(link);

    // Qt sends a LayoutRequest to the parent of the widget that changed, which is the group and
    // not the form. Without the filter the form would miss these changes.
    for (QWidget *group : {vgInputs, hgBotones, hPolitics, hgPoliticas, hgLegal, gBack})
        group->installEventFilter(this);
}

void RegisterForm::removeElement(QWidget *child)
{
    if (!child)
        return;
    // The mark outlasts the hiding: if something shows the child later, the layout still gives it
    // no room. The widget is not deleted, so the form's pointers to it stay valid.
    child->setProperty(kRemoved, true);
    child->hide();
}

bool RegisterForm::isRemoved(const QWidget *child)
{
    // Null counts as not removed.
    return child && child->property(kRemoved).toBool();
}

// Only direct children are listed, in the order of children(). Calling raise() or lower() on a
// child changes that order, and with it the child's place in the column.
QList<QWidget *> RegisterForm::shownChildren(const QWidget *group)
{
    QList<QWidget *> shown;
    for (QObject *object : group->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        // isHidden() is used and not isVisible(), which is false for all children until the form
        // itself is on screen; a layout made before that would come out empty.
        if (child && !child->isHidden() && !isRemoved(child) && !child->isWindow())
            shown.append(child);
    }
    return shown;
}

bool RegisterForm::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        updateLayout();
    return KitWidget::event(event);
}

bool RegisterForm::eventFilter(QObject *watched, QEvent *event)
{
    // A child of a group changed its size hint or its visibility.
    if (event->type() == QEvent::LayoutRequest && !m_layingOut)
        updateLayout();
    return KitWidget::eventFilter(watched, event);
}

void RegisterForm::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    updateLayout();
}

void RegisterForm::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(DataValues::COLOR_LIGHT_BLUE));
}

// Returns the y below the last child, or top when none is shown. With top 0, gap 10 and two
// children 40 high, they land at 0 and 50 and the result is 90. A child's height is taken as it
// stands; only its position and width are set, so in a width of 300 with a sideInset of 20 it
// becomes 260 wide.
int RegisterForm::stackColumn(QWidget *group, int top, int gap, int width)
{
    int y = top;
    bool first = true;
    for (QWidget *child : shownChildren(group)) {
        if (!first)
            y += gap;
        first = false;
        child->setGeometry(sideInset, y, qMax(0, width - 2 * sideInset), child->height());
        y += child->height();
    }
    return y;
}

void RegisterForm::layoutPolitics(int width)
{
    // One centred line when both halves fit, else one centred line each.
    const auto row = [](QWidget *group, TextLabel *a, TextLabel *b) {
        // The two labels touch, each as wide as its text, and share the taller one's height; the
        // group shrinks to fit them.
        const int h = qMax(a->sizeHint().height(), b->sizeHint().height());
        a->setGeometry(0, 0, a->textWidth(), h);
        b->setGeometry(a->textWidth(), 0, b->textWidth(), h);
        group->resize(a->textWidth() + b->textWidth(), h);
    };
    row(hgPoliticas, txtPoliticas, txtPrivacidad);
    row(hgLegal, txtAnd, txtLegal);
    const bool shown =
        !hgPoliticas->isHidden() && !hgLegal->isHidden() && !isRemoved(hgPoliticas) && !isRemoved(hgLegal);
    // The line needs both halves: with either one hidden or removed it collapses to height 0.
    if (!shown) {
        hPolitics->resize(width, 0);
        return;
    }
    const int together = hgPoliticas->width() + hgLegal->width();
    // Halves of 120 and 80 in a width of 320 share a line, starting at 60 and 180. In a width of
    // 180 they do not fit, so they go on two lines, starting at 30 and 50.
    if (together <= width) {
        const int x = (width - together) / 2;
        hgPoliticas->move(x, 0);
        hgLegal->move(x + hgPoliticas->width(), 0);
        hPolitics->resize(width, qMax(hgPoliticas->height(), hgLegal->height()));
    } else {
        // A half wider than the form starts at the left edge, so the beginning of its text stays
        // in view.
        hgPoliticas->move(qMax(0, (width - hgPoliticas->width()) / 2), 0);
        hgLegal->move(qMax(0, (width - hgLegal->width()) / 2), hgPoliticas->height());
        hPolitics->resize(width, hgPoliticas->height() + hgLegal->height());
    }
}

void RegisterForm::updateLayout()
{
    // Moving and resizing children during a pass can lead back here; the flag ends such a nested
    // call at once.
    if (m_layingOut)
        return;
    m_layingOut = true;
    const ImageLibrary &library = KitMetrics::library();
    const int w = width();
    int y = 0;
    // Without the back bar y stays 0 and the content gets the form's full height.
    if (!gBack->isHidden() && !isRemoved(gBack)) {
        const int barHeight = KitMetrics::px(library.heights.h06);
        gBack->setGeometry(0, 0, w, barHeight);
        vgBack->setGeometry(0, 0, w, barHeight);
        bgBack->setGeometry(vgBack->rect());
        const int inset = KitMetrics::px(library.gaps.g03);
        biBack->resize(KitMetrics::px(library.widths.w27), KitMetrics::px(library.heights.h34));
        biBack->move(inset, (barHeight - biBack->height()) / 2);
        y = barHeight;
    }
    vgContentRegister->setGeometry(0, y, w, qMax(0, height() - y));

    headTitle->resize(w, headTitle->sizeHint().height());
    // The height the inputs need by themselves, bottom inset included; the extra growth is added
    // later in place().
    const int inputsEnd = stackColumn(vgInputs, 0, inputsGap, w) + inputsBottom;
    // This and the button stacking must come before place(), which reads the heights they set.
    layoutPolitics(w);
    const int buttonsEnd = stackColumn(hgBotones, 0, buttonsGap, w);
    // A height of 0 is taken literally; only a negative value means as high as the buttons.
    hgBotones->resize(w, buttonsHeight >= 0 ? buttonsHeight : buttonsEnd);

    // The parts of the column, in order; the room below the inputs gives way first when the column
    // would not fit.
    const QList<QWidget *> parts{headTitle, vgInputs, hPolitics, hgBotones};
    // Sets the parts from contentTop down and returns the bottom edge of the last one. It starts
    // afresh on each call, so it can be run again with a smaller growth.
    const auto place = [&](int growth) {
        vgInputs->resize(w, inputsEnd + growth);
        int cy = contentTop;
        bool first = true;
        for (QWidget *part : parts) {
            if (part->isHidden() || isRemoved(part))
                continue;
            if (!first)
                cy += contentGap;
            first = false;
            part->move(0, cy);
            cy += part->height();
        }
        return cy;
    };
    const int overflow = place(inputsGrowth) - vgContentRegister->height();
    // With a growth of 100, content ending at 640 in a height of 600 overflows by 40, so the
    // second run uses 60 and ends at 600. An end at 750 drops the growth to 0 and still runs 50
    // past the bottom.
    if (overflow > 0 && inputsGrowth > 0)
        place(qMax(0, inputsGrowth - overflow));
    // A return added between setting the flag and this line would block all later layouts.
    m_layingOut = false;
}
