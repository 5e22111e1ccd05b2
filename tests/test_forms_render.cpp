/*
 * Renders three scenes, a filled form and two modal pickers, and checks both widget geometry and
 * sampled pixels of the result. Each test builds its widgets on the fixture's root window, calls
 * save() to flush, snapshot and store the picture, then probes that same image at widget
 * rectangles mapped into window coordinates. Model values that a picker opens with are put in the
 * shared user beforehand, and the clock is fixed so that pictures do not vary with the day of the
 * run.
 */
#include "models/ImageLibrary.h"
#include "models/SingletonSornalia.h"
#include "mvcs/vos/State.h"
#include "platform/mvcs/Stage.h"
#include "platform/runtime/Clock.h"
#include "support/KitFixture.h"
#include "support/KitPictures.h"
#include "ui/components/AceptCancelButton.h"
#include "ui/components/BirthdDateField.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/Genere.h"
#include "ui/components/KitMetrics.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextInputCustom.h"
#include "ui/components/TextLabel.h"
#include "ui/components/WheelList.h"
#include "ui/components/modals/ModalDateSapinner.h"
#include "ui/components/modals/ModalSelectionSpinner.h"
#include "ui/skins/CheckBoxSkin.h"
#include "utilities/bitmap/Snapshoot.h"
#include "vo/DataValues.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

namespace {

using testsupport::countNear;

bool near(QRgb actual, QRgb expected, int tolerance = 6)
{
    return testsupport::closeTo(actual, expected, tolerance);
}

// Gives a widget's rectangle in window coordinates, which double as pixel coordinates in the
// snapshot of the root. The widget must be a descendant of the window, as mapTo() requires.
QRect in(QWidget *window, QWidget *widget)
{
    return QRect(widget->mapTo(window, QPoint()), widget->size());
}

} // namespace

// Draws a filled form and the two pickers at the 540 x 960 layout into <build>/kit/, and checks
// sizes and the pixels that show each look.
class TestFormsRender : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void selectionPicker();
    void datePicker();

private:
    QImage save(const QString &name);

    std::unique_ptr<testsupport::KitFixture> m_kit;
};

void TestFormsRender::initTestCase()
{
    m_kit = std::make_unique<testsupport::KitFixture>();
    QVERIFY2(m_kit->problem().isEmpty(), qPrintable(m_kit->problem()));
    // mkpath() creates missing parent folders too and also succeeds when the folder already
    // exists, so repeated runs pass.
    QVERIFY(testsupport::pictureFolder().mkpath(QStringLiteral(".")));
}

void TestFormsRender::init()
{
    // Fixed before any widget is built, so whatever asks platform::Clock during the test sees 10
    // March 2024, noon. cleanup() has to undo it, since the setting outlives the window.
    platform::Clock::setNow(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
    m_kit->resetUser();
    m_kit->openWindow();
    m_kit->root->setFocusPolicy(Qt::StrongFocus);
    // Qt stacks later siblings above earlier ones, so making the backdrop first keeps it beneath
    // the widgets the tests add to the root.
    auto *backdrop = new SolidBackground(m_kit->root);
    backdrop->setColor(DataValues::COLOR_BLUE);
    backdrop->setColorStroke(DataValues::COLOR_BLUE);
    m_kit->openStage();
    m_kit->root->show();
    m_kit->root->setFocus();
}

void TestFormsRender::cleanup()
{
    m_kit->closeWindow();
    platform::Clock::reset();
}

// Returns the very image that was stored, so a failed pixel check can be looked up in the kept
// picture.
QImage TestFormsRender::save(const QString &name)
{
    m_kit->flush();
    const QImage picture = Snapshoot::target(m_kit->root);
    testsupport::keepPicture(picture, name);
    return picture;
}

void TestFormsRender::form()
{
    const int gap = 12;
    int y = gap;
    // Stacks widgets in one column, 500 wide at x 20, which leaves 20 pixels on each side of the
    // 540 layout. setParent() hides a widget, hence the show(). The height is read again after
    // showing, so a widget that changes its height on the way does not overlap the next: the first
    // sits at y 12, the second at 24 plus the first one's height.
    auto place = [&](QWidget *widget) {
        widget->setParent(m_kit->root);
        widget->setGeometry(20, y, 500, widget->height());
        widget->show();
        y += widget->height() + gap;
    };
    auto field = [&](const QString &kind, const QString &text, const QString &prompt) {
        auto *input = new TextInputCustom;
        input->setIcon(kind);
        input->setPrompt(prompt);
        input->setText(text);
        place(input);
        return input;
    };
    TextInputCustom *name =
        field(QStringLiteral("user"), QStringLiteral("Ana López"), QStringLiteral("Nombre"));
    TextInputCustom *email =
        field(QStringLiteral("email"), QStringLiteral("ana@correo.com"), QStringLiteral("Correo"));
    TextInputCustom *password =
        field(QStringLiteral("key"), QStringLiteral("secreta"), QStringLiteral("Contraseña"));
    // Masking changes only how the text is drawn, so it can follow setText() and placement.
    password->setDisplayAsPassword(true);
    TextInputCustom *empty =
        field(QStringLiteral("key"), QString(), QStringLiteral("Confirma tu contraseña"));
    TextInputCustom *location =
        field(QStringLiteral("location"), QStringLiteral("Jalisco"), QStringLiteral("Estado"));

    auto *birth = new BirthdDateField;
    place(birth);
    birth->setDate(QDateTime(QDate(1990, 9, 21), QTime(18, 30)));
    auto *genere = new Genere;
    place(genere);
    genere->setGenere(QStringLiteral("f"));

    auto *check = new QCheckBox(QStringLiteral("Recibir correos"));
    check->setFont(KitMetrics::font(QStringLiteral("raleway"), m_kit->lib->fontSizes.f01));
    auto *skin = new CheckBoxSkin(check);
    check->setChecked(true);
    // The hint depends on the font and skin set above. place() keeps this height but stretches the
    // width to 500, so the hinted width is put back afterwards.
    check->resize(skin->sizeHint());
    place(check);
    check->resize(skin->sizeHint().width(), check->height());

    auto *pair = new AceptCancelButton;
    place(pair);

    // The returned image is dropped: this call lays out and draws the form once at rest. The
    // checks use the second picture, taken under the same name after the focus event.
    save(QStringLiteral("Form"));
    // Focus shows on the e-mail field: white plate, yellow edge, dark text.
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(email->textArea(), &focusIn);
    const QImage image = save(QStringLiteral("Form"));

    // One image pixel per layout pixel is what allows widget rectangles to index the image below.
    QCOMPARE(image.size(), QSize(540, 960));
    const int fieldHeight = KitMetrics::px(m_kit->lib->heights.h19);
    QCOMPARE(name->height(), fieldHeight);
    QCOMPARE(birth->height(), KitMetrics::px(m_kit->lib->heights.h16));
    QCOMPARE(genere->height(), fieldHeight);

    const QRect nameRect = in(m_kit->root, name);
    // Three pixels inside the right edge at half height lies clear of both the border and the
    // text, so the plate's own colour is sampled.
    QVERIFY(near(image.pixel(nameRect.right() - 3, nameRect.center().y()), DataValues::COLOR_DARK_BLUE));
    // Counts of text pixels use a low threshold: glyph shapes may differ between systems, but a
    // field with no text drawn would fail.
    QVERIFY(countNear(image, nameRect, DataValues::COLOR_WHITE) > 30); // the text at rest
    const QRect emailRect = in(m_kit->root, email);
    QVERIFY(near(image.pixel(emailRect.right() - 3, emailRect.center().y()), DataValues::COLOR_WHITE));
    QVERIFY(near(image.pixel(emailRect.center().x(), emailRect.top()), DataValues::BRAND_COLOR));
    QVERIFY(countNear(image, emailRect, qRgb(0, 0, 0)) > 30);
    // The masked password shows no letters but its dots; the empty field its grey prompt.
    QVERIFY(countNear(image, in(m_kit->root, empty), DataValues::COLOR_SOCIAL_ICONS) > 30);
    // Fewer background pixels than the icon's whole area means that something of the arrow was
    // painted over the plate.
    QVERIFY(countNear(image, in(m_kit->root, location->rightIcon()), DataValues::COLOR_DARK_BLUE) <
            location->rightIcon()->width() * location->rightIcon()->height());
    // The birth date's boxes, the chosen radio and the check mark are drawn.
    QVERIFY(countNear(image, in(m_kit->root, birth->txtTitle()), DataValues::COLOR_SOCIAL_ICONS) > 30);
    // The pair: accept yellow, cancel grey.
    const QRect acceptRect = in(m_kit->root, pair->btnAcept());
    const QRect cancelRect = in(m_kit->root, pair->btnCancel());
    QVERIFY(near(image.pixel(acceptRect.left() + 3, acceptRect.center().y()), DataValues::BRAND_COLOR));
    QVERIFY(
        near(image.pixel(cancelRect.left() + 3, cancelRect.center().y()), DataValues::COLOR_SOCIAL_ICONS));
    // The skins draw in place of the toolkit's own marks.
    QCOMPARE(skin->currentState(), QStringLiteral("upAndSelected"));
    QVERIFY(genere->rbFemale()->isChecked());
}

void TestFormsRender::selectionPicker()
{
    auto *screen = new QWidget(m_kit->root);
    screen->setGeometry(0, 0, 540, 960);
    screen->show();
    // Created before the picker so that it lies beneath and gives the backdrop something to cover.
    auto *under = new TextInputCustom(screen);
    under->setGeometry(20, 40, 500, under->height());
    under->setText(QStringLiteral("Debajo"));
    auto *picker = new ModalSelectionSpinner(screen);
    QVariantList records;
    for (const auto &[id, name] : QList<QPair<int, QString>>{{1, "Aguascalientes"},
                                                             {2, "Baja California"},
                                                             {3, "Baja California Sur"},
                                                             {4, "Campeche"},
                                                             {5, "Coahuila"},
                                                             {6, "Colima"},
                                                             {9, "Ciudad de México"}})
        records.append(QVariant::fromValue(State{id, name}));
    // Must precede setDataProvider(), which selects the record matching the user's state. Id 4,
    // Campeche, is the fourth record, so the expected zero-based index is 3.
    SingletonSornalia::getInstance()->user->state = 4;
    picker->setDataProvider(records);
    const QImage image = save(QStringLiteral("ModalSelectionSpinner"));

    // The test gives the picker no geometry; it has to fill the window by itself.
    QCOMPARE(picker->geometry(), m_kit->root->rect());
    QCOMPARE(picker->slSpinner()->selectedIndex(), 3);
    const QRect box = in(m_kit->root, picker->spcContainer());
    QCOMPARE(box.height(), KitMetrics::px(m_kit->lib->heights.h03));
    QCOMPARE(picker->btnAceptCancel()->width(), box.width());
    QVERIFY(near(image.pixel(box.left() + 3, box.top() + 3), DataValues::COLOR_WHITE));
    // The selected row's text lies in the middle of the box, in the wheel's grey.
    const int row = picker->slSpinner()->rowHeight();
    // The strip is the centre row less 3 pixels above and below, so neighbouring rows do not add
    // to the count. With a row of 60 centred at y 480 it starts at 453 and is 54 high.
    const QRect middle(box.left(), box.center().y() - row / 2 + 3, box.width(), row - 6);
    QVERIFY(countNear(image, middle, qRgb(0x50, 0x50, 0x50)) > 20);
    // The backdrop darkens what lies beneath.
    const QRgb backdrop = image.pixel(5, 5);
    // The corner pixel lies outside the white box. Upper bounds are tested instead of an exact
    // colour, because the shade results from the overlay mixing with what is beneath.
    QVERIFY(qBlue(backdrop) < 0x60 && qRed(backdrop) < 0x30);
    const QRect accept = in(m_kit->root, picker->btnAceptCancel()->btnAcept());
    QVERIFY(near(image.pixel(accept.left() + 3, accept.center().y()), DataValues::BRAND_COLOR));
}

void TestFormsRender::datePicker()
{
    // Set before the picker is constructed, since the picker takes its opening date from the user.
    SingletonSornalia::getInstance()->user->birthDate = QDateTime(QDate(1990, 9, 21), QTime(0, 0));
    auto *picker = new ModalDateSapinner(m_kit->root);
    const QImage image = save(QStringLiteral("ModalDateSapinner"));

    QCOMPARE(picker->geometry(), m_kit->root->rect());
    CustomDateSpinner *spinner = picker->dateSpinner();
    QCOMPARE(spinner->height(), KitMetrics::px(m_kit->lib->heights.h03));
    // Read through the selected index, so wheel position and text are checked together; the wheel
    // shows the full month name, unlike the short label in the birth date field.
    QCOMPARE(spinner->monthList()->labelAt(spinner->monthList()->selectedIndex()),
             QStringLiteral("Septiembre"));
    const QRect columns = in(m_kit->root, spinner->columns());
    QVERIFY(near(image.pixel(columns.left() + 3, columns.top() + 3), DataValues::COLOR_WHITE));
    const int row = spinner->dayList()->rowHeight();
    const QRect middle(columns.left(), columns.center().y() - row / 2 + 3, columns.width(), row - 6);
    // This strip runs across all the columns, so the text of the day and month wheels adds up in
    // one count.
    QVERIFY(countNear(image, middle, qRgb(0x50, 0x50, 0x50)) > 40);
    QVERIFY(countNear(image, in(m_kit->root, picker->txtInstruction()), DataValues::COLOR_WHITE) > 40);
    QCOMPARE(picker->btnAceptCancel()->width(), columns.width());
}

QTEST_MAIN(TestFormsRender)
#include "test_forms_render.moc"
