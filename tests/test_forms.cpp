/*
 * Drives the form widgets through Qt Test: text fields, the birth date boxes, the Genere radio
 * pair, the combo box, the accept and cancel pair, and the check box and radio skins. One
 * KitFixture serves the whole run; before each test or data row it gets a fresh user, a window and
 * a stage, and afterwards the window is closed. Most tests put a widget on the stage, change it by
 * setters or synthetic events, then read its child widgets, its signals or the shared
 * SingletonSornalia model. Set-up order matters in several of them, because widgets take their
 * prompt, label or resting colours from what was set beforehand.
 */
#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "platform/mvcs/Stage.h"
#include "support/KitFixture.h"
#include "ui/components/AceptCancelButton.h"
#include "ui/components/BirthdDateField.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/Genere.h"
#include "ui/components/PictureElement.h"
#include "ui/components/SimpleComboBoxComponent.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextInputCustom.h"
#include "ui/components/TextLabel.h"
#include "ui/skins/CheckBoxSkin.h"
#include "ui/skins/RadioButtonSkin.h"
#include "vo/DataValues.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

namespace {

// QColor's QRgb constructor ignores the top byte and makes the colour opaque, so these 24-bit
// values compare equal to opaque widget colours.
const QColor kDarkBlue = QRgb(0x1A3950);
const QColor kYellow = QRgb(0xDDDC00);
const QColor kPromptGrey = QRgb(0xA3A3A3);

// A press where the window system would deliver it: to the topmost widget under the point that
// takes the pointer.
void pressAt(QWidget *window, QPoint point)
{
    // childAt() skips hidden children and those transparent to the mouse, and returns null when
    // none is left. QVERIFY then leaves only this helper: the calling test runs on, with the
    // failure recorded and no press sent.
    QWidget *target = window->childAt(point);
    QVERIFY(target);
    // QTest wants the point in the target's own coordinates, while callers pass it in the
    // window's. The target is a descendant of the window, as mapFrom() requires.
    QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(window, point));
}

QColor textColourOf(const TextInputCustom &field)
{
    // Reads the palette of the inner line edit, so a test can tell that a colour reached the drawn
    // text and not just the field's textColor() value.
    return field.textArea()->palette().color(QPalette::Text);
}

} // namespace

// Each private slot is a test, except the set-up and clean-up slots and those ending in _data,
// which supply rows to the test of the same name. init() and cleanup() run around every row, so
// rows share no widgets.
class TestForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void testField_data();
    void testField();
    void failedTestShowsMessageOnlyInEmptyFieldAndPassBringsRememberedPrompt();
    void focusColourSequence();
    void iconKinds_data();
    void iconKinds();
    void locationKindTakesPressesInsteadOfTyping();
    void passwordEchoTurnsOff();

    void birthDateSetDateStoresMidnight_data();
    void birthDateSetDateStoresMidnight();
    void genereSetAndChoice_data();
    void genereSetAndChoice();
    void genereChoiceWritesModel();
    void comboBox();
    void aceptCancelPair();
    void skinStates();

private:
    // Built in initTestCase() and not in a constructor, so a fixture problem is reported as a test
    // failure. It is destroyed with the test object, while the application still exists.
    std::unique_ptr<testsupport::KitFixture> m_kit;
};

void TestForms::initTestCase()
{
    // A failure in initTestCase() makes Qt Test skip all the tests, so none of them runs with a
    // fixture that reported a problem.
    m_kit = std::make_unique<testsupport::KitFixture>();
    QVERIFY2(m_kit->problem().isEmpty(), qPrintable(m_kit->problem()));
}

void TestForms::init()
{
    // The user is reset before any widget exists, so widgets made by the test meet the fresh one.
    // The root window is used only after openWindow().
    m_kit->resetUser();
    m_kit->openWindow();
    m_kit->openStage();
    // The window keeps the keyboard itself, so no field starts focused.
    m_kit->root->setFocusPolicy(Qt::StrongFocus);
    // Qt remembers a focus request made on a hidden widget and grants it once the widget is shown,
    // so this may precede show().
    m_kit->root->setFocus();
    m_kit->root->show();
}

void TestForms::cleanup()
{
    m_kit->closeWindow();
}

void TestForms::testField_data()
{
    QTest::addColumn<bool>("isEmail");
    QTest::addColumn<int>("minLength");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("passes");
    // The minimum length is exclusive: with minLength 6, "abcdef" (6) fails and "abcdefg" (7)
    // passes. With 0, one character is enough and only the empty text fails.
    QTest::newRow("empty") << false << 0 << "" << false;
    QTest::newRow("empty e-mail") << true << 0 << "" << false;
    QTest::newRow("one character") << false << 0 << "a" << true;
    QTest::newRow("as long as the minimum") << false << 6 << "abcdef" << false;
    QTest::newRow("longer than the minimum") << false << 6 << "abcdefg" << true;
    // An address needs a dot after the at sign with more than one letter behind it; "correo.c"
    // fails, while the six letters of "online" pass.
    QTest::newRow("e-mail") << true << 0 << "ana.lopez@correo.com.mx" << true;
    QTest::newRow("no dot after the at sign") << true << 0 << "ana@correo" << false;
    QTest::newRow("one letter after the dot") << true << 0 << "ana@correo.c" << false;
    QTest::newRow("six letters after the dot") << true << 0 << "ana@correo.online" << true;
    QTest::newRow("e-mail too short") << true << 12 << "ana@mail.com" << false;
    // The same text failed above with isEmail on, so the address check applies only when that flag
    // is set.
    QTest::newRow("not an e-mail, no e-mail test") << false << 0 << "ana@correo" << true;
}

void TestForms::testField()
{
    QFETCH(bool, isEmail);
    QFETCH(int, minLength);
    QFETCH(QString, text);
    QFETCH(bool, passes);
    auto *field = m_kit->onStage(new TextInputCustom);
    field->isEmail = isEmail;
    field->minLength = minLength;
    field->errorMessage = QStringLiteral("Dato no válido");
    field->setText(text);
    QCOMPARE(field->testField(), passes);
    QCOMPARE(field->text(), text); // the test never touches the text
}

void TestForms::failedTestShowsMessageOnlyInEmptyFieldAndPassBringsRememberedPrompt()
{
    auto *field = new TextInputCustom;
    // The field remembers the prompt it holds when it joins the stage, so this call has to come
    // before onStage().
    field->setPrompt(QStringLiteral("Correo"));
    m_kit->onStage(field);
    field->isEmail = true;
    field->errorMessage = QStringLiteral("Correo no válido");
    field->setPrompt(QStringLiteral("Después")); // set after joining the stage: not remembered

    field->setText(QStringLiteral("ana@correo"));
    QVERIFY(!field->testField());
    QCOMPARE(field->text(), QStringLiteral("ana@correo"));
    // The error message goes in as the placeholder, which a QLineEdit draws only while it is
    // empty. The rejected address therefore stays readable, and the message appears once the user
    // clears it.
    QCOMPARE(field->textArea()->placeholderText(), QStringLiteral("Correo no válido"));

    field->setText(QStringLiteral("ana@correo.com"));
    QVERIFY(field->testField());
    // Passing puts back the prompt from the time of joining, "Correo", and neither the error
    // message nor the later "Después".
    QCOMPARE(field->prompt(), QStringLiteral("Correo"));
}

void TestForms::focusColourSequence()
{
    auto *field = m_kit->onStage(new TextInputCustom);
    QCOMPARE(field->bgColor()->color(), kDarkBlue);
    QCOMPARE(field->bgColor()->colorStroke(), kDarkBlue);
    // The library holds sizes as real numbers while widget heights are whole pixels, hence the
    // rounding before comparing.
    QCOMPARE(field->height(), qRound(m_kit->lib->heights.h19));

    // Focus events go straight to the inner line edit, so the result does not depend on whether
    // the window system activates the window. sendEvent() returns after delivery and takes no
    // ownership, which lets the checks follow at once and the same two events serve again below.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(field->textArea(), &in);
    QCOMPARE(field->bgColor()->color(), QColor(Qt::white));
    QCOMPARE(field->bgColor()->colorStroke(), kYellow);
    QCOMPARE(field->textColor(), kPromptGrey); // empty and focused
    QCOMPARE(textColourOf(*field), kPromptGrey);

    QTest::keyClick(field->textArea(), Qt::Key_A);
    QCOMPARE(field->text(), QStringLiteral("a"));
    QCOMPARE(field->textColor(), QColor(Qt::black)); // textSelectedColor once there is text
    QCOMPARE(textColourOf(*field), QColor(Qt::black));

    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(field->textArea(), &out);
    QCOMPARE(field->bgColor()->color(), kDarkBlue);
    QCOMPARE(field->bgColor()->colorStroke(), kDarkBlue);
    QCOMPARE(field->textColor(), QColor(Qt::white));

    // An emptied field keeps the prompt grey through focus and rest.
    QCoreApplication::sendEvent(field->textArea(), &in);
    // The cursor still stands behind the only letter, so one Backspace empties the field.
    QTest::keyClick(field->textArea(), Qt::Key_Backspace);
    QCOMPARE(field->textColor(), kPromptGrey);
    QCoreApplication::sendEvent(field->textArea(), &out);
    QCOMPARE(field->textColor(), kPromptGrey);

    // Colour setters paint at once; the rest stroke is the one taken on joining the stage.
    field->setColorSelectedStroke(0x00FF00);
    // The field is at rest here, yet the new selected stroke shows immediately; the next
    // setSelected(false) brings the resting stroke back.
    QCOMPARE(field->bgColor()->colorStroke(), QColor(0x00FF00));
    field->setSelected(false);
    QCOMPARE(field->bgColor()->colorStroke(), kDarkBlue);
}

void TestForms::iconKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("picture");
    const ImageLibrary library;
    // Kinds match whatever their case, as "EMAIL" and "Calendar" show, and an unknown kind such as
    // "phone" falls back to the user picture.
    QTest::newRow("user") << "user" << library.ICON_USER;
    QTest::newRow("email in capitals") << "EMAIL" << library.ICON_EMAIL_LIGHT;
    QTest::newRow("key") << "key" << library.ICON_KEY;
    QTest::newRow("calendar") << "Calendar" << library.ICON_CALENDAR_DARK;
    QTest::newRow("location") << "location" << library.ICON_LOCATION_LIGHT;
    QTest::newRow("unknown") << "phone" << library.ICON_USER;
}

void TestForms::iconKinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, picture);
    // No stage or window is needed here: setIcon() picks the pictures by itself.
    TextInputCustom field;
    field.setIcon(kind);
    QCOMPARE(field.iconImage()->source(), picture);
    // The field is not shown, so isVisible() would be false for both icons. isVisibleTo() tells
    // whether the icon would appear along with the field, which only the location kind asks for.
    QCOMPARE(field.rightIcon()->isVisibleTo(&field), kind == QLatin1String("location"));
}

void TestForms::locationKindTakesPressesInsteadOfTyping()
{
    auto *field = m_kit->onStage(new TextInputCustom);
    field->resize(500, field->height());
    field->setIcon(QStringLiteral("LOCATION"));
    QVERIFY(!field->enabledInput());
    QVERIFY(field->rightIcon()->isVisible());
    QCOMPARE(field->rightIcon()->source(), m_kit->lib->ICON_ARROW_DOWN_LIGHT);
    // QRect::right() is the last column inside the rectangle, so a strictly greater x means that
    // arrow and text area do not overlap.
    QVERIFY(field->rightIcon()->x() > field->textArea()->geometry().right());

    // The key is sent directly to the line edit and still leaves no text, so typing is blocked in
    // the edit itself and not just by lack of focus.
    QTest::keyClick(field->textArea(), Qt::Key_A);
    QCOMPARE(field->text(), QString());
    QSignalSpy pressed(field, &TextInputCustom::pressed);
    // The press is aimed at the middle of the text area, where a user would tap, and whichever
    // widget lies on top there must let the field emit pressed exactly once.
    pressAt(m_kit->root, field->mapTo(m_kit->root, field->textArea()->geometry().center()));
    QCOMPARE(pressed.count(), 1);
}

void TestForms::passwordEchoTurnsOff()
{
    TextInputCustom field;
    field.setText(QStringLiteral("secreta"));
    field.setDisplayAsPassword(true);
    QCOMPARE(field.textArea()->echoMode(), QLineEdit::Password);
    field.setDisplayAsPassword(false);
    QCOMPARE(field.textArea()->echoMode(), QLineEdit::Normal);
    // displayText() gives mask characters while the echo mode is Password, so getting the plain
    // word back shows that the mask is off.
    QCOMPARE(field.textArea()->displayText(), QStringLiteral("secreta"));
}

void TestForms::birthDateSetDateStoresMidnight_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("month");
    // Month labels stay Spanish whatever the language. December tells the two apart: "eng" still
    // expects "Dic.", whereas "May." and "Sep." would read the same in both.
    QTest::newRow("May") << "esp" << QDate(1990, 5, 3) << "May.";
    QTest::newRow("September in English") << "eng" << QDate(1985, 9, 21) << "Sep.";
    QTest::newRow("January") << "esp" << QDate(2001, 1, 9) << "Ene.";
    QTest::newRow("December in English") << "eng" << QDate(1999, 12, 31) << "Dic.";
}

void TestForms::birthDateSetDateStoresMidnight()
{
    QFETCH(QString, language);
    QFETCH(QDate, date);
    QFETCH(QString, month);
    auto *model = SingletonSornalia::getInstance();
    // Set before the field is made, because its first day label follows the model's language:
    // "Día" for "esp", otherwise "Day".
    model->language = language;
    auto *field = m_kit->onStage(new BirthdDateField);
    QCOMPARE(field->scmbxDay()->label(), language == QLatin1String("esp") ? QStringLiteral("Día") : "Day");

    // The time of day is dropped: 3 May 1990 18:30 is stored as 3 May 1990 00:00, both in the user
    // and in dateUtils, whose language ends up as "esp" even in the "eng" rows.
    field->setDate(QDateTime(date, QTime(18, 30)));
    QCOMPARE(model->user->birthDate, QDateTime(date, QTime(0, 0)));
    QCOMPARE(model->dateUtils.date(), QDateTime(date, QTime(0, 0)));
    QCOMPARE(model->dateUtils.language(), QStringLiteral("esp"));
    QCOMPARE(field->scmbxDay()->label(), QString::number(date.day())); // no leading zero
    QCOMPARE(field->scmbxMonth()->label(), month);
    QCOMPARE(field->scmbxYear()->label(), QString::number(date.year()));
    QCOMPARE(field->height(), qRound(m_kit->lib->heights.h16));
}

void TestForms::genereSetAndChoice_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("male");
    // Only "m", in either case, selects the male button; any other value in the table, the empty
    // one included, selects the female button.
    QTest::newRow("m") << "m" << true;
    QTest::newRow("M") << "M" << true;
    QTest::newRow("f") << "f" << false;
    QTest::newRow("other letter") << "x" << false;
    QTest::newRow("empty") << "" << false;
}

void TestForms::genereSetAndChoice()
{
    QFETCH(QString, value);
    QFETCH(bool, male);
    auto *genere = m_kit->onStage(new Genere);
    const auto user = SingletonSornalia::getInstance()->user;
    // A marker value: if setGenere() wrote to the model, the marker would be gone at the end. Only
    // a choice made by the user is stored, as the next test shows.
    user->genere = QStringLiteral("untouched");
    genere->setGenere(value);
    QCOMPARE(genere->rbMale()->isChecked(), male);
    QCOMPARE(genere->rbFemale()->isChecked(), !male);
    QCOMPARE(user->genere, QStringLiteral("untouched"));
}

void TestForms::genereChoiceWritesModel()
{
    auto *genere = m_kit->onStage(new Genere);
    genere->resize(540, genere->height());
    genere->setGenere(QStringLiteral("m"));
    const auto user = SingletonSornalia::getInstance()->user;
    QCOMPARE(genere->rbMale()->text(), QStringLiteral("Hombre"));
    QCOMPARE(genere->txtSex()->text(), QStringLiteral("Sexo"));
    // Membership in one button group is what clears one button when the other is chosen.
    QVERIFY(genere->radioGroup()->buttons().contains(genere->rbFemale()));

    // A radio button answers clicks on its mark and label, not across its whole width, so the
    // click lands 5 pixels from the left edge at half height.
    QTest::mouseClick(genere->rbFemale(), Qt::LeftButton, {}, QPoint(5, genere->rbFemale()->height() / 2));
    QCOMPARE(user->genere, QStringLiteral("f"));
    QVERIFY(!genere->rbMale()->isChecked());
    QTest::mouseClick(genere->rbMale(), Qt::LeftButton, {}, QPoint(5, genere->rbMale()->height() / 2));
    QCOMPARE(user->genere, QStringLiteral("m"));
}

void TestForms::comboBox()
{
    auto *box = m_kit->onStage(new SimpleComboBoxComponent);
    box->resize(300, 60);
    box->setLabel(QStringLiteral("Tiendas"));
    box->setColor(0x1A3950);
    box->setColorStroke(0x112233);
    box->setFontColor(0x505050);
    box->setMargin(20);
    QCOMPARE(box->gbCombo()->color(), QColor(0x1A3950));
    QCOMPARE(box->gbCombo()->colorStroke(), QColor(0x112233));
    QCOMPARE(box->txtLabelDisplay()->color(), QColor(0x505050));
    QCOMPARE(box->txtLabelDisplay()->x(), qRound(20.0));
    QCOMPARE(box->biDisplayIcon()->source(), m_kit->lib->ICON_ARROW_DOWN_LIGHT);
    // right() is the last column inside the icon: in a box 300 wide with a margin of 20 that is
    // column 279.
    QCOMPARE(box->biDisplayIcon()->geometry().right(), 300 - 20 - 1);
    QCOMPARE(box->biDisplayIcon()->width(), qRound(m_kit->lib->widths.w09));
    QSignalSpy pressed(box, &SimpleComboBoxComponent::pressed);
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(pressed.count(), 1);
}

void TestForms::aceptCancelPair()
{
    auto *pair = m_kit->onStage(new AceptCancelButton);
    pair->resize(400, pair->height());
    // findChild() searches by object name and returns null when nothing matches, so the names are
    // part of what is tested and both pointers are checked before use.
    ButtonSolidBackground *accept = pair->findChild<ButtonSolidBackground *>(QStringLiteral("btnAcept"));
    ButtonSolidBackground *cancel = pair->findChild<ButtonSolidBackground *>(QStringLiteral("btnCancel"));
    QVERIFY(accept && cancel);
    QVERIFY(accept->selected());
    QVERIFY(!cancel->selected());
    QCOMPARE(accept->label(), QStringLiteral("ACEPTAR"));
    QCOMPARE(cancel->label(), QStringLiteral("CANCELAR"));
    QCOMPARE(accept->sbgButton()->color(), QColor(DataValues::BRAND_COLOR));
    QCOMPARE(cancel->sbgButton()->color(), QColor(DataValues::COLOR_SOCIAL_ICONS));
    QCOMPARE(cancel->lbText()->color(), QColor(Qt::white));
    QVERIFY(cancel->geometry().right() < accept->geometry().left());

    QSignalSpy accepted(accept, &ButtonSolidBackground::pressed);
    QSignalSpy cancelled(cancel, &ButtonSolidBackground::pressed);
    // A button's geometry is relative to the pair, so its centre is mapped to the root window
    // before the press is delivered there.
    pressAt(m_kit->root, pair->mapTo(m_kit->root, accept->geometry().center()));
    pressAt(m_kit->root, pair->mapTo(m_kit->root, cancel->geometry().center()));
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(accept->selected()); // the pair itself does nothing on a press
}

void TestForms::skinStates()
{
    // A skin without a host button must still be constructible, and it reports this state.
    QCOMPARE(CheckBoxSkin(nullptr).currentState(), QStringLiteral("disabledAndSelected"));

    // Away from where the pointer was left, so that it starts "up".
    auto *box = new QCheckBox(QStringLiteral("Recibir correos"), m_kit->root);
    box->move(100, 700);
    // The skin is attached before sizing, because the box takes its size from the skin's hint.
    auto *skin = new CheckBoxSkin(box);
    box->resize(skin->sizeHint());
    m_kit->onStage(box);
    QCOMPARE(skin->currentState(), QStringLiteral("up"));
    QCOMPARE(skin->iconDisplay()->source(), m_kit->lib->ICON_CHECK_BUTTON);
    QCOMPARE(skin->labelDisplay()->text(), QStringLiteral("Recibir correos"));
    QCOMPARE(skin->iconDisplay()->width(), qRound(m_kit->lib->widths.w09));

    box->setChecked(true);
    QCOMPARE(skin->currentState(), QStringLiteral("upAndSelected"));
    QCOMPARE(skin->iconDisplay()->source(), m_kit->lib->ICON_CHECK_BUTTON_SELECTED);

    // underMouse() reads this attribute. Setting it along with the Enter event makes the hover
    // state independent of where the real pointer is.
    box->setAttribute(Qt::WA_UnderMouse, true);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(box, &enter);
    // QTRY_COMPARE keeps processing events until the state matches or time runs out, so a state
    // that settles later in the event loop is accepted.
    QTRY_COMPARE(skin->currentState(), QStringLiteral("overAndSelected"));

    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_COMPARE(skin->currentState(), QStringLiteral("downAndSelected"));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(5, 5)); // a click: the mark comes off
    QTRY_COMPARE(skin->currentState(), QStringLiteral("over"));

    box->setEnabled(false);
    QTRY_COMPARE(skin->currentState(), QStringLiteral("disabled"));
    // A disabled box ignores the user but still accepts setChecked(), and "disabled" wins over the
    // hover state left from before.
    box->setChecked(true);
    QCOMPARE(skin->currentState(), QStringLiteral("disabledAndSelected"));

    auto *radio = new QRadioButton(QStringLiteral("Mujer"), m_kit->root);
    radio->move(100, 850);
    m_kit->onStage(radio);
    // Here the skin is attached after the button has joined the stage, the reverse of the check
    // box above; it must pick up the unchecked state by itself.
    auto *radioSkin = new RadioButtonSkin(radio);
    QVERIFY(!radioSkin->inStateGroup(QStringLiteral("selectedStates")));
    QCOMPARE(radioSkin->iconDisplay()->source(), m_kit->lib->ICON_RADIO_BUTTON);
    radio->setChecked(true);
    QVERIFY(radioSkin->inStateGroup(QStringLiteral("selectedStates")));
    QCOMPARE(radioSkin->iconDisplay()->source(), m_kit->lib->ICON_RADIO_BUTTON_SELECTED);
    // The check box is in "disabledAndSelected" at this point, so it is outside the group even
    // while checked.
    QVERIFY(!skin->inStateGroup(QStringLiteral("selectedStates"))); // only the radio skin has the group
}

// Supplies main() with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestForms)
#include "test_forms.moc"
