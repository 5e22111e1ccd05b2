/*
 * Draws the kit's widgets into images and compares pixels, geometry and signals with the values
 * they should have. Expected sizes come from the installed ImageLibrary, mostly through
 * Proportions::toPixels, so they follow the kit when its numbers change. Many widgets are never
 * shown: ensurePolished() triggers their creation step, and a Stage with flush() plays the part of
 * joining the window. Several tests depend on that order, because values set before, at and after
 * those steps are treated differently.
 */
#include "models/ImageLibrary.h"
#include "platform/mvcs/Stage.h"
#include "platform/tween/Tweener.h"
#include "support/KitFixture.h"
#include "support/KitPictures.h"
#include "ui/components/ButtonSolidBackground.h"
#include "ui/components/ImageAvatar.h"
#include "ui/components/ImagePromotionWatermark.h"
#include "ui/components/PictureElement.h"
#include "ui/components/PromotionIconMenu.h"
#include "ui/components/SolidBackground.h"
#include "ui/components/TextLabel.h"
#include "ui/components/TextMessageIcon.h"
#include "ui/components/buttons/ButtonBookmark.h"
#include "ui/components/buttons/ButtonDelete.h"
#include "ui/components/buttons/ButtonFacebook.h"
#include "ui/components/buttons/ButtonWhatssap.h"
#include "utilities/bitmap/Snapshoot.h"
#include "vo/DataValues.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// What the widget draws over transparency, children included.
QImage drawn(QWidget *widget)
{
    // The format needs an alpha channel and a cleared start, since a new QImage holds undefined
    // pixels. Passing DrawChildren alone leaves out the window background, so a place the widget
    // does not paint keeps alpha 0.
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Drops the alpha so that a pixel can be compared with a plain 0xRRGGBB number. A fully
// transparent pixel then reads as black, so tests that care about transparency check qAlpha
// separately.
QRgb rgbAt(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// Colours of half-transparent pixels come back through premultiplication, off by a step or two.
bool near(QRgb actual, QRgb expected)
{
    return testsupport::closeTo(actual, expected, 2);
}

// The pictures the tests draw: a left half of half-transparent black on an empty right half.
const char kHalfSvg[] = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                        "<rect x='0' y='0' width='20' height='40' fill='#000000' fill-opacity='0.5'/></svg>";

} // namespace

// QtTest runs initTestCase() once, before the other slots, so the library and the picture file are
// ready for all of them.
class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void solidBackgroundRectangle();
    void solidBackgroundPictureAndPlate();
    void buttonColourStates();
    void buttonTextAlignment_data();
    void buttonTextAlignment();
    void buttonDefaultLayoutOnJoiningTheStage();
    void iconButtonTintAndIcon();
    void promotionIconMenu();
    void textMessageIcon();
    void watermarkAndAvatar();

private:
    // The folder lives as long as the test object, which keeps the picture's path valid through
    // all the tests.
    QTemporaryDir m_dir;
    QString m_halfSvg;
    // Not owned here. The tests use it to look up the raw kit numbers they expect.
    const ImageLibrary *m_lib = nullptr;
};

void TestWidgets::initTestCase()
{
    // Has to come before any widget is made, since the widgets take their default sizes, fonts and
    // gaps from the kit.
    m_lib = testsupport::installKitLibrary().get();
    QVERIFY(m_dir.isValid());
    m_halfSvg = m_dir.filePath("half.svg");
    QFile file(m_halfSvg);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kHalfSvg);
}

void TestWidgets::solidBackgroundRectangle()
{
    QWidget parent;
    parent.resize(40, 30);
    parent.show(); // a hidden parent's resizes reach its children when it shows
    auto *background = new SolidBackground(&parent);
    QCOMPARE(background->size(), QSize(40, 30)); // fills its parent
    parent.resize(50, 20);
    QCOMPARE(background->size(), QSize(50, 20));

    // White fill, black hairline at the edges.
    QImage image = drawn(background);
    // At 50 x 20 the last pixel is (49, 19), so the two corners checked next show that the
    // hairline lies inside the widget's bounds on both sides.
    QCOMPARE(rgbAt(image, 25, 10), 0xFFFFFFu);
    QCOMPARE(rgbAt(image, 0, 0), 0u);
    QCOMPARE(rgbAt(image, 49, 19), 0u);

    QSignalSpy strokeSpy(background, &SolidBackground::colorStrokeChanged);
    background->setColor(0xFF0000);
    background->setColorStroke(0x0000FF);
    background->setColorStroke(0x0000FF);
    // The second call with the same blue emits nothing; only a real change is signalled.
    QCOMPARE(strokeSpy.size(), 1);
    background->setWeightStroke(4);
    image = drawn(background);
    QCOMPARE(rgbAt(image, 25, 10), 0xFF0000u);
    // A stroke of weight 4 covers columns 0 to 3 and lies wholly inside the edge: column 3 is
    // still blue, column 4 already the red fill.
    QCOMPARE(rgbAt(image, 3, 10), 0x0000FFu);
    QCOMPARE(rgbAt(image, 4, 10), 0xFF0000u);

    background->setAlphaBackground(0.5);
    background->setAlphaStroke(0);
    image = drawn(background);
    // Half of 255 is 127.5, so the alpha may come out as 127 or 128, depending on rounding.
    QVERIFY(qAbs(qAlpha(image.pixel(25, 10)) - 128) <= 1);
    QVERIFY(qAbs(qAlpha(image.pixel(1, 10)) - 128) <= 1); // no stroke: the fill reaches the edge
}

void TestWidgets::solidBackgroundPictureAndPlate()
{
    // A plate made before the component has a size is 1 x 1, stretched to the size it takes later.
    QWidget holder;
    holder.resize(0, 0);
    holder.show();
    auto *plate = new SolidBackground(&holder);
    plate->setBitmapFillColor(0x00FF00);
    QCOMPARE(plate->imageElement()->pictureSize(), QSizeF(1, 1));
    QCOMPARE(plate->bitmapFill(), QColor(0x00FF00));
    holder.resize(30, 20);
    QImage image = drawn(plate);
    QCOMPARE(image.size(), QSize(30, 20));
    // Two opposite corners and the middle together show that the 1 x 1 plate is stretched over the
    // whole 30 x 20 area.
    for (QPoint p : {QPoint(0, 0), QPoint(15, 10), QPoint(29, 19)}) {
        QCOMPARE(rgbAt(image, p.x(), p.y()), 0x00FF00u);
        QCOMPARE(qAlpha(image.pixel(p)), 255);
    }

    // image, then bitmapFillColor: only the plate, and the rectangle does not come back.
    SolidBackground background;
    background.resize(20, 20);
    background.setImage(m_halfSvg);
    QCOMPARE(background.imageElement()->objectName(), QStringLiteral("imageBackground"));
    QVERIFY(background.imageElement()->hasPicture());
    background.setBitmapFillColor(0x123456);
    // A new rectangle colour must not bring the rectangle back while a plate is in place.
    background.setColor(0xFF0000);
    // One picture child in all: the plate replaces the picture instead of being stacked on top of
    // it.
    QCOMPARE(background.findChildren<PictureElement *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    QVERIFY(!background.showsRectangle());
    image = drawn(&background);
    QCOMPARE(rgbAt(image, 10, 10), 0x123456u);
    QCOMPARE(rgbAt(image, 0, 0), 0x123456u);

    // Values set before creation completion take effect then; a missing picture shows nothing.
    SolidBackground pending;
    pending.resize(10, 10);
    pending.setImageBackground(QStringLiteral(":/pictures/NoSuchPicture.svg"));
    // Until the widget is polished the picture is only remembered and the rectangle still shows.
    // ensurePolished() then applies it, and the rectangle goes even though the picture cannot be
    // loaded.
    QVERIFY(pending.showsRectangle());
    pending.ensurePolished();
    QVERIFY(!pending.showsRectangle());
    QVERIFY(!pending.imageElement()->hasPicture());
    QCOMPARE(qAlpha(drawn(&pending).pixel(5, 5)), 0);

    SolidBackground pendingPlate;
    pendingPlate.resize(4, 4);
    pendingPlate.setImageBackground(m_halfSvg);
    pendingPlate.setBitmapFill(0x0000FF);
    pendingPlate.ensurePolished();
    // When a picture and a plate colour are both waiting, the plate wins, just as it does when
    // they are set on a live component.
    QCOMPARE(rgbAt(drawn(&pendingPlate), 2, 2), 0x0000FFu);
}

void TestWidgets::buttonColourStates()
{
    ButtonSolidBackground button;
    button.resize(200, 60);
    SolidBackground *fill = button.sbgButton();

    // A setter paints its colour at once, whatever the state; the last one set shows.
    button.setColorBackground(0xFF0000);
    button.setColorDisabledBackground(0x00FF00);
    // The button is unselected and green was set last, so it shows. The outline follows the fill,
    // which is why both are checked.
    QCOMPARE(fill->color(), QColor(0x00FF00));
    QCOMPARE(fill->colorStroke(), QColor(0x00FF00));
    QCOMPARE(rgbAt(drawn(&button), 100, 30), 0x00FF00u);
    button.setTextColor(0x111111);
    button.setTextDisabledColor(0x222222);
    button.setSelected(true);
    // Selecting goes back to the normal pair of colours, red and 0x111111; unselecting further
    // down shows the disabled pair. Nothing is set again in between, so both pairs are kept.
    QCOMPARE(fill->color(), QColor(0xFF0000));
    QCOMPARE(button.lbText()->color(), QColor(0x111111));
    QCOMPARE(rgbAt(drawn(&button), 100, 30), 0xFF0000u);
    button.changeState();
    QVERIFY(!button.selected());
    QCOMPARE(fill->color(), QColor(0x00FF00));
    QCOMPARE(button.lbText()->color(), QColor(0x222222));

    // A fresh button starts unselected, so changeState selects it.
    ButtonSolidBackground fresh;
    QCOMPARE(fresh.colorBackground(), QColor(0x2B485D));
    fresh.changeState();
    QVERIFY(fresh.selected());

    // singleState: false changes nothing; true makes both states look alike.
    ButtonSolidBackground single;
    // The stroke colour is set first because a later true makes it the fill of both states; the
    // red set after it is what shows until then.
    single.setColorStroke(0x0000FF);
    single.setColorBackground(0xFF0000);
    single.setTextColor(0x333333);
    single.setTextDisabledColor(0x444444);
    single.setSingleState(false);
    // The disabled colour is still its default black, and the fill and text keep the colours set
    // last, so false did not copy anything.
    QCOMPARE(single.colorDisabledBackground(), QColor(Qt::black));
    QCOMPARE(single.sbgButton()->color(), QColor(0xFF0000));
    QCOMPARE(single.lbText()->color(), QColor(0x444444));
    single.setSingleState(true);
    for (bool state : {true, false}) {
        single.setSelected(state);
        // Single state takes the fill from the stroke colour, blue, and not from the red
        // background; the text takes the normal colour, 0x333333.
        QCOMPARE(single.sbgButton()->color(), QColor(0x0000FF));
        QCOMPARE(single.sbgButton()->colorStroke(), QColor(0x0000FF));
        QCOMPARE(single.lbText()->color(), QColor(0x333333));
    }

    QSignalSpy pressed(&button, &ButtonSolidBackground::pressed);
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(pressed.size(), 1); // on the press, before any release
}

// "kept" is what textAlignment() returns afterwards. Only the exact lower-case words left, right
// and center are kept; anything else, "LEFT" and the empty string included, turns into "center".
void TestWidgets::buttonTextAlignment_data()
{
    QTest::addColumn<QString>("alignment");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("where"); // -1 at the inset, 0 centred, 1 at the right edge

    QTest::newRow("left") << "left"
                          << "left" << -1;
    QTest::newRow("right") << "right"
                           << "right" << 1;
    QTest::newRow("center") << "center"
                            << "center" << 0;
    QTest::newRow("justify") << "justify"
                             << "center" << 0;
    QTest::newRow("empty") << ""
                           << "center" << 0;
    QTest::newRow("upper case") << "LEFT"
                                << "center" << 0;
}

void TestWidgets::buttonTextAlignment()
{
    QFETCH(QString, alignment);
    QFETCH(QString, kept);
    QFETCH(int, where);

    ButtonSolidBackground button;
    // Polishing first puts the kit's height in place, so the resize can keep that height and
    // change only the width.
    button.ensurePolished();
    button.resize(400, button.height());
    button.setLabel(QStringLiteral("Go"));
    button.setTextAlignment(alignment);
    QCOMPARE(button.textAlignment(), kept);
    const QRect text = button.lbText()->geometry();
    const int inset = Proportions::toPixels(m_lib->gaps.g03);
    QVERIFY(text.width() > 0);
    // QRect::right() is the last column inside the rectangle, so 399 is the right edge of a 400
    // wide button. Centred text is centred between the left inset and that edge, not over the
    // whole button; one pixel of difference is allowed for an odd remainder.
    if (where < 0)
        QCOMPARE(text.left(), inset);
    else if (where > 0)
        QCOMPARE(text.right(), 399);
    else
        QVERIFY(qAbs((text.left() - inset) - (399 - text.right())) <= 1);
}

void TestWidgets::buttonDefaultLayoutOnJoiningTheStage()
{
    QWidget root;
    root.resize(540, 960);
    platform::Stage stage(&root);

    auto *button = new ButtonSolidBackground(&root);
    button->ensurePolished();
    const int height = Proportions::toPixels(m_lib->heights.h19); // 65
    QCOMPARE(button->height(), height);
    QCOMPARE(button->lbText()->font().pixelSize(), Proportions::toPixels(m_lib->fontSizes.f10));
    // The padding is kept in kit units and not in pixels, so it is compared with the raw gap; the
    // same goes for fontSize() below, while pixelSize() is converted.
    QCOMPARE(button->paddingLeft(), m_lib->gaps.g03);

    // What a host sets before the button joins the stage is replaced then.
    button->setFixedHeight(200);
    button->setFontSize(90);
    // The button only counts as having joined once the stage is flushed, and its own defaults are
    // applied then. A host that wants another height or font has to set it after this point.
    stage.flush();
    QVERIFY(stage.isOnStage(button));
    QCOMPARE(button->height(), height);
    QCOMPARE(button->fontSize(), m_lib->fontSizes.f10);

    // Showing and hiding is not joining.
    button->setFixedHeight(90);
    root.show();
    button->hide();
    button->show();
    // Lets anything the show and hide posted be delivered, so that a late reset of the height
    // would be caught.
    QCoreApplication::processEvents();
    QCOMPARE(button->height(), 90);

    // Leaving and joining again is.
    button->setParent(nullptr);
    button->setParent(&root);
    stage.flush();
    QCOMPARE(button->height(), height);

    button->setFixedHeight(90);
    // Asking for the configuration again has the same effect as joining: the kit's height replaces
    // the one set by hand.
    button->reloadConfig();
    QCOMPARE(button->height(), height);
}

void TestWidgets::iconButtonTintAndIcon()
{
    QWidget holder;
    holder.resize(100, 80);
    auto *button = new ButtonFacebook(&holder);
    QCOMPARE(button->size(), QSize(100, 80)); // fills its container
    button->icon()->setSource(m_halfSvg);
    button->setIconDimension(40);
    // Centred in 100 x 80: (100 - 40) / 2 = 30 across and (80 - 40) / 2 = 20 down.
    QCOMPARE(button->icon()->geometry(), QRect(30, 20, 40, 40));

    // White tint from the start: the drawn half turns white and keeps its transparency.
    QImage image = drawn(button);
    // The icon spans columns 30 to 69 and its left half is the drawn one, so column 35 is painted
    // and column 65 is empty.
    QCOMPARE(rgbAt(image, 35, 40), 0xFFFFFFu);
    QVERIFY(qAbs(qAlpha(image.pixel(35, 40)) - 128) <= 2);
    QCOMPARE(qAlpha(image.pixel(65, 40)), 0);

    // A later tint (the mediator's) replaces it.
    platform::Tweener::instance().tint(button, QColor(0xDDDC00));
    // The polish comes after the tint on purpose: it must not put the initial white back.
    button->ensurePolished();
    image = drawn(button);
    QVERIFY(near(rgbAt(image, 35, 40), 0xDDDC00));
    QVERIFY(qAbs(qAlpha(image.pixel(35, 40)) - 128) <= 2);

    QSignalSpy pressed(button, &ButtonBaseIcon::pressed);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 40));
    QCOMPARE(pressed.size(), 1);

    // A missing picture shows nothing.
    ButtonDelete empty;
    empty.resize(20, 20);
    empty.icon()->setSource(QStringLiteral(":/pictures/NoSuchPicture.svg"));
    QVERIFY(!empty.icon()->hasPicture());
    QCOMPARE(qAlpha(drawn(&empty).pixel(10, 10)), 0);
}

void TestWidgets::promotionIconMenu()
{
    QWidget root;
    root.resize(540, 960);
    platform::Stage stage(&root);
    auto *menu = new PromotionIconMenu(&root);
    // -1 stands for a gap that nobody has set yet.
    QCOMPARE(menu->value(), -1.0);
    QCOMPARE(menu->width(), 540);
    QCOMPARE(menu->buttons().size(), 6);

    menu->setLinesGap(m_lib->heights.h22); // 16
    QCOMPARE(menu->value(), 16.0);
    stage.flush();
    const int side = Proportions::toPixels(m_lib->widths.w05);  // 38
    const int line = Proportions::toPixels(m_lib->heights.h26); // 2
    // The gap is used in pixels as given, while the line and button sizes are converted. With a
    // gap of 16 the height is 2 x 2 + 2 x 16 + 38 = 74, and the lower line starts at 2 + 16 + 38 +
    // 16 = 72.
    QCOMPARE(menu->height(), 2 * line + 2 * 16 + side);
    QCOMPARE(menu->sbSuperior()->geometry(), QRect(0, 0, 540, line));
    QCOMPARE(menu->sbInferior()->geometry(), QRect(0, line + 16 + side + 16, 540, line));
    QCOMPARE(menu->sbSuperior()->color(), QColor(DataValues::COLOR_DARK_BLUE));
    QCOMPARE(menu->sbInferior()->colorStroke(), QColor(DataValues::COLOR_DARK_BLUE));
    for (ButtonBaseIcon *button : menu->buttons())
        QCOMPARE(button->size(), QSize(side, side));
    QVERIFY(qAbs(menu->facebook()->geometry().center().x() - 45) <= 1); // first of six places of 90
    QCOMPARE(menu->whatssap()->objectName(), QStringLiteral("whatssap"));
    QCOMPARE(menu->trash()->objectName(), QStringLiteral("trash"));

    // A button that removes itself gives its place up; the others share the row.
    delete menu->whatssap();
    QCOMPARE(menu->buttons().size(), 5);
    QVERIFY(qAbs(menu->facebook()->geometry().center().x() - 54) <= 1); // first of five places of 108
    QVERIFY(qAbs(menu->trash()->geometry().center().x() - (540 - 54)) <= 1);
    ButtonDelete *trash = menu->trash();
    // Moving a button to another parent frees its place just as deleting it does. Four places of
    // 135 put the last centre at 472.5, hence the tolerance of one pixel.
    trash->setParent(&root);
    QCOMPARE(menu->buttons().size(), 4);
    QVERIFY(qAbs(menu->bookmark()->geometry().center().x() - 540 * 7 / 8) <= 1); // last of four places of 135

    // The remembered gap comes back when the bar joins the stage again.
    menu->setParent(nullptr);
    menu->setLinesGap(4);
    menu->setParent(&root);
    stage.flush();
    QCOMPARE(menu->height(), 2 * line + 2 * 4 + side);
    delete menu;
}

void TestWidgets::textMessageIcon()
{
    TextMessageIcon message;
    message.setLabel(QStringLiteral("Pull to refresh"));
    message.ensurePolished();
    const int iconSide = Proportions::toPixels(m_lib->heights.h08); // 18
    QCOMPARE(message.height(), Proportions::toPixels(m_lib->heights.h09));
    QCOMPARE(message.labelIcon()->size(), QSize(iconSide, iconSide));
    QCOMPARE(message.labelIcon()->x(), Proportions::toPixels(m_lib->gaps.g04));
    QCOMPARE(message.txtMessage()->font().pixelSize(), Proportions::toPixels(m_lib->fontSizes.f00));
    QVERIFY(message.txtMessage()->x() > message.labelIcon()->geometry().right());

    // A colour paints the bar; no colour takes the background off instead of painting it black.
    message.setColor(0x102030);
    // Sampled near the right end, clear of the icon and the text, so that only the bar's own
    // background is measured.
    QCOMPARE(rgbAt(drawn(&message), message.width() - 2, 5), 0x102030u);
    // A default QColor is invalid, which is how "no colour" is expressed; it is not the same as
    // black.
    message.setColor(QColor());
    QVERIFY(!message.hasBackground());
    QCOMPARE(qAlpha(drawn(&message).pixel(message.width() - 2, 5)), 0);
    message.setColor(QColor());
    // After the background has been taken off, a valid colour is stored but does not bring it
    // back, so the bar stays transparent.
    message.setColor(0x405060);
    QCOMPARE(message.background()->color(), QColor(0x405060));
    QVERIFY(!message.hasBackground());
    QCOMPARE(qAlpha(drawn(&message).pixel(message.width() - 2, 5)), 0);

    // labelPadding set before the icon keeps its inset when the icon comes.
    TextMessageIcon padded;
    padded.ensurePolished();
    // The padding has to outlast the later setIcon(), which would otherwise be free to put the
    // icon at its default inset.
    padded.setLabelPadding(40);
    padded.setIcon(m_halfSvg);
    QCOMPARE(padded.paddingLeft(), 40.0);
    QCOMPARE(padded.labelIcon()->x(), 40);

    // The icon's tint colours the icon only, keeping its transparency; the turn is 180 degrees.
    padded.setIconColor(0xDDDC00);
    padded.setTextColor(0xA3A3A3);
    padded.setRotateIcon(true);
    QCOMPARE(padded.labelIcon()->rotation(), 180.0);
    const QImage icon = drawn(padded.labelIcon());
    // Turned, the painted half is on the right.
    QVERIFY(near(rgbAt(icon, iconSide - 3, iconSide / 2), 0xDDDC00));
    QVERIFY(qAbs(qAlpha(icon.pixel(iconSide - 3, iconSide / 2)) - 128) <= 3);
    QCOMPARE(qAlpha(icon.pixel(2, iconSide / 2)), 0);
    // The text keeps its own colour next to a tinted icon.
    QCOMPARE(padded.txtMessage()->color(), QColor(0xA3A3A3));
    padded.setRotateIcon(false);
    QCOMPARE(padded.labelIcon()->rotation(), 0.0);

    padded.setLabel(QStringLiteral("Release"));
    // Calling setIconOnLeft with true or with false puts the text to the left of the icon; in the
    // message above, where it is never called, the icon comes first. The label is set beforehand
    // so there is a text to place.
    padded.setIconOnLeft(true);
    QVERIFY(padded.txtMessage()->x() < padded.labelIcon()->x());
    padded.setIconOnLeft(false);
    QVERIFY(padded.txtMessage()->x() < padded.labelIcon()->x());
}

void TestWidgets::watermarkAndAvatar()
{
    const int brandSide = Proportions::toPixels(m_lib->heights.h27); // 115
    QWidget root;
    platform::Stage stage(&root);
    auto *watermark = new ImagePromotionWatermark(&root);
    // No such file is ever written, so this covers a logo that cannot be loaded: the brand keeps
    // its square of 115 pixels without a picture, and the background and the height are not
    // affected.
    watermark->setImage(m_dir.filePath("missing-logo.png"));
    stage.flush();
    QCOMPARE(watermark->background()->source(), m_lib->BackgroundBrand);
    QCOMPARE(watermark->background()->height(), brandSide);
    QCOMPARE(watermark->brand()->size(), QSize(brandSide, brandSide));
    QVERIFY(!watermark->brand()->hasPicture());
    QCOMPARE(watermark->height(), brandSide);

    const int avatarSide = Proportions::toPixels(m_lib->heights.h04); // 135
    ImageAvatar avatar;
    // A 10 x 10 picture is far smaller than the 135 pixel avatar, so the sizes below show that it
    // is stretched to the kit's square and not left at its own size.
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    avatar.setSource(picture);
    avatar.ensurePolished();
    QCOMPARE(avatar.size(), QSize(avatarSide, avatarSide));
    QCOMPARE(avatar.avatar()->size(), QSize(avatarSide, avatarSide));
    QCOMPARE(avatar.maskAvatar()->size(), QSize(avatarSide, avatarSide));
    // Sampled at the centre, where the mask lets the picture through.
    QCOMPARE(rgbAt(drawn(&avatar), avatarSide / 2, avatarSide / 2), 0xFF0000u);
}

// With QtWidgets linked, QTEST_MAIN creates a QApplication before the test object, which any
// QWidget needs before it can be constructed.
QTEST_MAIN(TestWidgets)
#include "test_widgets.moc"
