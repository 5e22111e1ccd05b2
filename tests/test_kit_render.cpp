/*
 * Each test builds one widget, sets it up, hands it to render() and compares the widget's size and
 * sampled pixels with expected values. render() parents the widget to a fresh host over a coloured
 * backdrop, lets the stage lay it out and returns the host's picture, so pixel positions count
 * from the host's corner and a widget's own geometry must first be shifted by the position given
 * to render(). Sizes are checked only after that call, because the layout is settled there. init()
 * and cleanup() give each test its own root and stage.
 */
#include "models/ImageLibrary.h"
#include "platform/mvcs/Stage.h"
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
#include "utilities/bitmap/Snapshoot.h"
#include "vo/DataValues.h"

#include <QtTest>

#include <functional>

namespace {

using testsupport::countNear;

// The default of 3 serves the flat fills; checks that need more pass it themselves, 8 for the
// watermark's centre and 20 for the avatar's top edge.
bool near(QRgb actual, QRgb expected, int tolerance = 3)
{
    return testsupport::closeTo(actual, expected, tolerance);
}

} // namespace

// Draws every kit component at the 540 x 960 layout, as a screen would set it up, over a backdrop of
// the application's blue, writes the pictures to <build>/kit/ and checks their sizes and key pixels.
class TestKitRender : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void solidBackground();
    void buttonSolidBackground();
    void buttonBaseIcon();
    void promotionIconMenu();
    void textMessageIcon();
    void imagePromotionWatermark();
    void imageAvatar();

private:
    // Puts the widget on a backdrop on the stage, lets it settle and returns the backdrop's picture.
    QImage render(const QString &name, QWidget *widget, QSize hostSize, QPoint at = QPoint());

    // Borrowed: set once by initTestCase() and never deleted here.
    const ImageLibrary *m_lib = nullptr;
    QWidget *m_root = nullptr;
    platform::Stage *m_stage = nullptr;
};

void TestKitRender::initTestCase()
{
    m_lib = testsupport::installKitLibrary().get();
    QVERIFY(testsupport::pictureFolder().mkpath(QStringLiteral(".")));
}

void TestKitRender::init()
{
    m_root = new QWidget;
    m_root->resize(540, 960);
    m_stage = new platform::Stage(m_root);
}

void TestKitRender::cleanup()
{
    // The stage was built on the root, so it goes first. Deleting the root then frees the host,
    // the backdrop and the tested widget as its descendants, which is why no test deletes what it
    // creates.
    delete m_stage;
    delete m_root;
}

QImage TestKitRender::render(const QString &name, QWidget *widget, QSize hostSize, QPoint at)
{
    auto *host = new QWidget(m_root);
    host->resize(hostSize);
    // No size is given: a SolidBackground takes its parent's size, as solidBackground() checks. It
    // is created before the widget joins the host, so it stays underneath in Qt's stacking order.
    auto *backdrop = new SolidBackground(host);
    backdrop->setColor(DataValues::COLOR_BLUE);
    backdrop->setColorStroke(DataValues::COLOR_BLUE);
    widget->setParent(host);
    widget->move(at);
    // Qt leaves a child hidden when it joins a parent that is already visible, so everything is
    // parented before this one call shows the whole tree.
    m_root->show();
    m_stage->flush();
    QCoreApplication::processEvents();
    const QImage picture = Snapshoot::target(host);
    testsupport::keepPicture(picture, name);
    return picture;
}

void TestKitRender::solidBackground()
{
    auto *background = new SolidBackground;
    background->setColor(DataValues::BRAND_COLOR);
    background->setColorStroke(DataValues::COLOR_DARK_BLUE);
    background->setWeightStroke(m_lib->heights.h26 * 2);
    background->setRadiusXY(m_lib->fontSizes.f09);
    // The background fills its parent, so a 200 x 100 frame sits between it and the host. Put
    // straight into the 220 x 120 host it would cover the backdrop that the corner check needs.
    QWidget *frame = new QWidget;
    frame->resize(200, 100);
    background->setParent(frame);
    const QImage image = render(QStringLiteral("SolidBackground"), frame, QSize(220, 120), QPoint(10, 10));
    QCOMPARE(background->size(), QSize(200, 100));
    QVERIFY(near(image.pixel(110, 60), DataValues::BRAND_COLOR));
    // The frame starts at y 10, so row 11 is inside the top stroke, while (110, 60) above is the
    // frame's centre: 10 + 200 / 2 and 10 + 100 / 2.
    QVERIFY(near(image.pixel(110, 11), DataValues::COLOR_DARK_BLUE));
    QVERIFY(near(image.pixel(10, 10), DataValues::COLOR_BLUE)); // the rounded corner shows the backdrop
}

void TestKitRender::buttonSolidBackground()
{
    auto *button = new ButtonSolidBackground;
    button->setFixedWidth(500);
    button->setLabel(QStringLiteral("INICIAR SESIÓN"));
    button->setIcon(m_lib->ICON_KEY);
    button->setColorBackground(DataValues::COLOR_LIGHT_BLUE);
    button->setColorDisabledBackground(DataValues::COLOR_DARK_BLUE);
    button->setTextColor(DataValues::BRAND_COLOR);
    button->setRadiusRect(uint(m_lib->fontSizes.f09));
    button->setSelected(true); // paints the edge in the fill colour too
    // This comes after setSelected(), so the edge ends up in this colour, as the check on the top
    // row expects.
    button->setColorStroke(DataValues::BRAND_COLOR);
    const QImage image =
        render(QStringLiteral("ButtonSolidBackground"), button, QSize(540, 100), QPoint(20, 15));
    // The kit's setters take the library's metrics unconverted, but Qt sizes and picture positions
    // are in pixels, so expected values go through toPixels() first.
    const int height = Proportions::toPixels(m_lib->heights.h19);
    QCOMPARE(button->size(), QSize(500, height));
    QVERIFY(near(image.pixel(25, 15 + height / 2), DataValues::COLOR_LIGHT_BLUE));
    QVERIFY(near(image.pixel(270, 15), DataValues::BRAND_COLOR)); // the edge
    // The label's text colour shows in the row.
    const QRect text = button->lbText()->geometry().translated(20, 15);
    QVERIFY(text.width() > 50);
    // Where the glyphs fall depends on the font, so the check counts matching pixels in the
    // label's rectangle in place of naming one.
    QVERIFY(countNear(image, text, DataValues::BRAND_COLOR) > 20);
    QVERIFY(button->labelIcon()->geometry().right() < button->lbText()->x());
}

void TestKitRender::buttonBaseIcon()
{
    auto *cell = new QWidget;
    const int side = Proportions::toPixels(m_lib->widths.w05) * 2;
    cell->resize(side, side);
    auto *button = new ButtonBookmark(cell);
    button->icon()->setSource(m_lib->ICON_FAVS_WHITE);
    button->setIconDimension(m_lib->widths.w05);
    const QImage image = render(QStringLiteral("ButtonBaseIcon"), cell, QSize(side, side));
    QCOMPARE(button->size(), QSize(side, side));
    QVERIFY(countNear(image, button->icon()->geometry(), 0xFFFFFF) > 20); // white by its tint
}

void TestKitRender::promotionIconMenu()
{
    auto *menu = new PromotionIconMenu;
    menu->setFixedWidth(540);
    menu->setLinesGap(m_lib->heights.h22);
    // What the six mediators do when the buttons join the display.
    const QList<QPair<ButtonBaseIcon *, QString>> icons = {
        {menu->facebook(), m_lib->ICON_FACEBOOK_DARK}, {menu->twitter(), m_lib->ICON_TWITTER_DARK},
        {menu->whatssap(), m_lib->ICON_WHATSSAP},      {menu->calendar(), m_lib->ICON_CALENDAR_DARK},
        {menu->bookmark(), m_lib->ICON_FAVS_WHITE},    {menu->trash(), m_lib->ICON_DELETE_WHITE}};
    for (const auto &[button, source] : icons) {
        button->icon()->setSource(source);
        button->setIconDimension(m_lib->widths.w05);
    }
    const QImage image = render(QStringLiteral("PromotionIconMenu"), menu, QSize(540, 120), QPoint(0, 20));
    const int line = Proportions::toPixels(m_lib->heights.h26);
    const int side = Proportions::toPixels(m_lib->widths.w05);
    const int gap = Proportions::toPixels(m_lib->heights.h22);
    // From top to bottom: line, gap, icon, gap, line. With a line of 2, a gap of 10 and an icon of
    // 30, say, the height is 4 + 20 + 30 = 54.
    QCOMPARE(menu->size(), QSize(540, 2 * line + 2 * gap + side));
    QVERIFY(near(image.pixel(270, 20), DataValues::COLOR_DARK_BLUE));
    QVERIFY(near(image.pixel(270, 20 + menu->height() - 1), DataValues::COLOR_DARK_BLUE));
    for (const auto &[button, source] : icons)
        QVERIFY2(countNear(image, button->geometry().translated(0, 20), 0xFFFFFF) > 20, qPrintable(source));
}

void TestKitRender::textMessageIcon()
{
    auto *message = new TextMessageIcon;
    message->setColor(DataValues::COLOR_LIGHT_BLUE);
    message->setIcon(m_lib->ICON_ARROW_REFRESH);
    message->setIconColor(DataValues::BRAND_COLOR);
    message->setTextColor(DataValues::COLOR_SOCIAL_ICONS);
    message->setLabel(QStringLiteral("Desliza para actualizar"));
    const QImage image = render(QStringLiteral("TextMessageIcon"), message, QSize(400, 80), QPoint(10, 10));
    QCOMPARE(message->height(), Proportions::toPixels(m_lib->heights.h09));
    QVERIFY(near(image.pixel(12, 12), DataValues::COLOR_LIGHT_BLUE));
    QVERIFY(countNear(image, message->labelIcon()->geometry().translated(10, 10), DataValues::BRAND_COLOR) >
            10);
    QVERIFY(countNear(image, message->txtMessage()->geometry().translated(10, 10),
                      DataValues::COLOR_SOCIAL_ICONS) > 10);
}

void TestKitRender::imagePromotionWatermark()
{
    auto *watermark = new ImagePromotionWatermark;
    watermark->setImage(m_lib->DumyBrand);
    const QImage image =
        render(QStringLiteral("ImagePromotionWatermark"), watermark, QSize(155, 155), QPoint(20, 20));
    const int side = Proportions::toPixels(m_lib->heights.h27);
    QCOMPARE(watermark->size(), QSize(side, side));
    QVERIFY(watermark->brand()->hasPicture());
    QVERIFY(near(image.pixel(20 + side / 2, 20 + side / 2), 0xC4C4C4, 8)); // the logo's grey
    QVERIFY(near(image.pixel(10, 10), DataValues::COLOR_BLUE));
}

void TestKitRender::imageAvatar()
{
    auto *avatar = new ImageAvatar;
    QImage picture(64, 64, QImage::Format_RGB32);
    // A flat colour stays the same however the 64 x 64 picture is scaled, so the centre can be
    // compared closely with 0x505050.
    picture.fill(QColor(0x50, 0x50, 0x50));
    avatar->setSource(picture);
    const QImage image = render(QStringLiteral("ImageAvatar"), avatar, QSize(175, 175), QPoint(20, 20));
    const int side = Proportions::toPixels(m_lib->heights.h04);
    QCOMPARE(avatar->size(), QSize(side, side));
    QVERIFY(near(image.pixel(20 + side / 2, 20 + side / 2), 0x505050));
    QVERIFY(near(image.pixel(20 + side / 2, 21), DataValues::BRAND_COLOR, 20)); // the frame over it
}

// A class with Q_OBJECT in a .cpp file needs its moc output included after the class, which the
// line after this one does.
QTEST_MAIN(TestKitRender)
#include "test_kit_render.moc"
