/*
 * Offers a choice between two radio buttons, each carrying its value ("m" or "f") as a property. A
 * click makes the button group's handler store that value in the shared user and then emit
 * genereChanged(). setGenere() only checks a button, which the group does not report as a click,
 * so it neither writes to the user nor emits. Each time the widget is staged, the group is rebuilt
 * and applyLayout() reads texts, fonts and sizes again before layoutRow() places everything from
 * left to right.
 */
#include "ui/components/Genere.h"

#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/ParentFill.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextLabel.h"
#include "ui/skins/RadioButtonSkin.h"
#include "vo/DataValues.h"
#include "vo/Texts.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace {
const char kFamily[] = "raleway";
// The property key, written in the constructor and read back in the click handler.
const char kValue[] = "value";

QString text(const char *group, const char *key)
{
    // The language is looked up on every call, so texts fetched again follow a change of language.
    return Texts::text(QLatin1String(group), QLatin1String(key), SingletonSornalia::getInstance()->language);
}
} // namespace

Genere::Genere(QWidget *parent)
    : KitWidget(parent), m_sbGenere(new SolidBackground(this)), m_contentGenere(new QWidget(this)),
      m_icon(new PictureElement(m_contentGenere)), m_txtSex(new TextLabel(m_contentGenere)),
      m_rbMale(new QRadioButton(m_contentGenere)), m_rbFemale(new QRadioButton(m_contentGenere))
{
    m_sbGenere->setObjectName(QStringLiteral("sbGenere"));
    m_contentGenere->setObjectName(QStringLiteral("contentGenere"));
    m_icon->setObjectName(QStringLiteral("icon"));
    m_txtSex->setObjectName(QStringLiteral("txtSex"));
    m_rbMale->setObjectName(QStringLiteral("rbMale"));
    m_rbFemale->setObjectName(QStringLiteral("rbFemale"));
    m_rbMale->setProperty(kValue, QStringLiteral("m"));
    m_rbFemale->setProperty(kValue, QStringLiteral("f"));
    m_txtSex->setColor(QColor::fromRgb(DataValues::COLOR_WHITE));
    ParentFill::set(m_contentGenere, Qt::Horizontal | Qt::Vertical);
    new RadioButtonSkin(m_rbMale);
    new RadioButtonSkin(m_rbFemale);
    makeGroup();
    applyLayout();
}

void Genere::makeGroup()
{
    // Deleting the group also drops its connection, so a click is not reported twice after a
    // rebuild. The buttons belong to m_contentGenere and survive. On the first call m_group has to
    // be null.
    delete m_group;
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_group->addButton(m_rbMale);
    m_group->addButton(m_rbFemale);
    connect(m_group, &QButtonGroup::buttonClicked, this, [this](QAbstractButton *button) {
        const QString value = button->property(kValue).toString();
        // Without a user the value is not stored, but the signal still goes out. With one,
        // listeners already find the new value there.
        if (auto user = SingletonSornalia::getInstance()->user)
            user->genere = value;
        emit genereChanged(value);
    });
}

void Genere::setGenere(const QString &value)
{
    // Only "m" or "M" selects the male button; any other value, an empty one included, selects the
    // female one.
    const bool male = value.compare(QLatin1String("m"), Qt::CaseInsensitive) == 0;
    (male ? m_rbMale : m_rbFemale)->setChecked(true);
}

void Genere::applyLayout()
{
    const ImageLibrary &library = KitMetrics::library();
    m_sbGenere->setColor(DataValues::COLOR_DARK_BLUE);
    m_sbGenere->setColorStroke(DataValues::COLOR_DARK_BLUE);
    setFixedHeight(KitMetrics::px(library.heights.h19));
    const QFont font = KitMetrics::font(QString::fromLatin1(kFamily), library.fontSizes.f01);
    m_rbMale->setText(text("radioButton", "male"));
    m_rbFemale->setText(text("radioButton", "female"));
    m_rbMale->setFont(font);
    m_rbFemale->setFont(font);
    m_icon->setSource(library.ICON_SEX_LIGHT);
    m_icon->setSmooth(true);
    const int side = KitMetrics::px(library.widths.w09);
    // Sized before layoutRow() runs, since that reads the icon's width to place what follows.
    m_icon->resize(side, side);
    m_txtSex->setText(text("labels", "sex"));
    m_txtSex->setFont(font);
    layoutRow();
}

void Genere::addedToStage()
{
    // A fresh group each time, as the checked button stays with the buttons.
    const bool male = m_rbMale->isChecked();
    const bool female = m_rbFemale->isChecked();
    makeGroup();
    m_rbMale->setChecked(male);
    m_rbFemale->setChecked(female);
    applyLayout();
}

void Genere::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    layoutRow();
}

void Genere::layoutRow()
{
    const ImageLibrary &library = KitMetrics::library();
    const int inset = KitMetrics::px(library.gaps.g03);
    const int gap = KitMetrics::px(library.gaps.g03);
    const int h = height();
    // x is the running left edge. With an inset and gap of 10 and an icon of 20, the label starts
    // at 40; a label 50 wide and a g10 of 30 put the first button at 120.
    int x = inset;
    m_icon->move(x, (h - m_icon->height()) / 2);
    x += m_icon->width() + gap;
    const int textHeight = qMin(h, m_txtSex->sizeHint().height());
    m_txtSex->setGeometry(x, (h - textHeight) / 2, m_txtSex->textWidth(), textHeight);
    x += m_txtSex->textWidth() + KitMetrics::px(library.gaps.g10);
    for (QRadioButton *button : {m_rbMale, m_rbFemale}) {
        // The skin is looked up among the button's direct children and its size is preferred;
        // without one the button's own hint is used.
        auto *skin = button->findChild<ButtonSkin *>(QString(), Qt::FindDirectChildrenOnly);
        const QSize size = skin ? skin->sizeHint() : button->sizeHint();
        // The buttons take the full height, so a press above or below the text still lands within
        // their bounds.
        button->setGeometry(x, 0, size.width(), h);
        x += size.width() + KitMetrics::px(library.gaps.g10);
    }
}
