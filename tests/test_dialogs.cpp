/*
 * Checks NativeDialogs over two layers: FakeDialogLayer, which records what is shown and lets the
 * test supply the answer, and QtDialogLayer, which opens real widgets that the test clicks, closes
 * or sends keys to. An answer reaches its handler only on a later turn of the event loop, so the
 * tests trigger it first and then wait with QTRY macros, while Answers gathers what arrived. The
 * text catalogue is loaded once before all test functions, because the default labels come from
 * it. The tweener is shared by the whole process and is reset after each function.
 */
#include "platform/dialogs/FakeDialogLayer.h"
#include "platform/dialogs/ProgressOverlay.h"
#include "platform/dialogs/QtDialogLayer.h"
#include "platform/dialogs/Toast.h"
#include "platform/tween/Tweener.h"
#include "utilities/converters/Convert.h"
#include "utilities/dialogs/NativeDialogs.h"
#include "vo/DataValues.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QtTest>

#include <memory>

using platform::FakeDialogLayer;
using platform::QtDialogLayer;

namespace {

// Collects the indexes a handler receives.
struct Answers
{
    // Kept in order of arrival, so comparing the whole list checks the values and the number of
    // runs at once.
    QStringList indexes;
    // The returned handler points back to this object, which must therefore stay in place until
    // the last answer has been delivered.
    NativeDialogs::Handler handler()
    {
        return [this](SornaliaEvent &event) {
            // A failed comparison leaves only this lambda: the index is then not recorded, and the
            // test's own check on the list fails as well.
            QCOMPARE(event.type(), SornaliaEvent::DIALOG_EVENT);
            indexes.append(event.result().toMap().value(QStringLiteral("index")).toString());
        };
    }
};

// Shows a window of the phone's size and waits until it is active, for the dialogs to open over it.
bool showActive(QWidget &window)
{
    // The window must really become active, since the desktop dialogs take the active window as
    // their parent. The wait returns false on a timeout, so callers verify the result.
    window.resize(540, 960);
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    // A failure here makes Qt Test skip the test functions, which could not find their labels
    // without the catalogue.
    void initTestCase()
    {
        QString error;
        const auto catalogue = Convert::classToObject(QStringLiteral(":/Sornalia_texts.json"), &error);
        QVERIFY2(catalogue.has_value(), qPrintable(error));
        DataValues::TEXTS = *catalogue;
    }
    // The toast tests set the time scale of the shared tweener to 0, and this runs after a failed
    // function too, so the setting does not reach the next one.
    void cleanup() { platform::Tweener::instance().reset(); }

    void answerReachesHandlerOnALaterTurn_data()
    {
        QTest::addColumn<bool>("confirmation");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("index");
        QTest::newRow("alert ok") << false << 0 << "0";
        QTest::newRow("confirmation first") << true << 0 << "0";
        QTest::newRow("confirmation second") << true << 1 << "1";
    }
    void answerReachesHandlerOnALaterTurn()
    {
        QFETCH(bool, confirmation);
        QFETCH(int, button);
        QFETCH(QString, index);
        FakeDialogLayer layer;
        NativeDialogs dialogs(&layer);
        Answers answers;
        if (confirmation)
            dialogs.showAceptCancelAlert("Borrar?", "Filtros", answers.handler());
        else
            dialogs.showAlertOk("Listo", "Filtros", answers.handler());

        layer.answer(layer.lastAlert().id, button);
        // Nothing may have run yet: a handler called from inside answer() would already have left
        // its index here.
        QVERIFY(answers.indexes.isEmpty());
        QTRY_COMPARE(answers.indexes, QStringList{index});
        // An alert answers once.
        layer.answer(layer.lastAlert().id, button);
        // Gives a wrongly queued second answer time to arrive; without the wait the size check
        // would pass before the event loop had turned.
        QTest::qWait(10);
        QCOMPARE(answers.indexes.size(), 1);
    }

    void defaultLabelsInTheCurrentLanguage()
    {
        FakeDialogLayer layer;
        QString language = QStringLiteral("esp");
        // The language is read through a function that refers to the local variable, so the change
        // to "eng" below takes effect on this same object.
        NativeDialogs dialogs(&layer, [&language] { return language; });

        dialogs.showAlertOk("m", "t");
        QCOMPARE(layer.lastAlert().buttons, QStringList{"Aceptar"});
        QCOMPARE(layer.lastAlert().title, QStringLiteral("t"));
        QCOMPARE(layer.lastAlert().message, QStringLiteral("m"));
        dialogs.showAceptCancelAlert("m", "t", {});
        QCOMPARE(layer.lastAlert().buttons, (QStringList{"Aceptar", "Cancelar"}));
        // Each label falls back on its own: "No" is kept, while the empty second label becomes the
        // default "Cancelar".
        dialogs.showAceptCancelAlert("m", "t", {}, "No", "");
        QCOMPARE(layer.lastAlert().buttons, (QStringList{"No", "Cancelar"}));

        language = QStringLiteral("eng");
        dialogs.showAceptCancelAlert("m", "t", {});
        QCOMPARE(layer.lastAlert().buttons, (QStringList{"OK", "Cancel"}));
        // With no arguments the title gets a default text but the message stays empty.
        dialogs.showProgress();
        QCOMPARE(layer.shown.last().kind, FakeDialogLayer::Kind::Progress);
        QCOMPARE(layer.shown.last().title, QStringLiteral("Loading"));
        QCOMPARE(layer.shown.last().message, QString());
        dialogs.showToast("Guardado");
        QCOMPARE(layer.shown.last().durationCode, 2);
        dialogs.showToast("Guardado", 3);
        QCOMPARE(layer.shown.last().durationCode, 3);
    }

    // The dialogs are opened as confirmation, bare, alert but answered as bare, confirmation,
    // alert. The different indexes, 1 and 0, would reveal handlers that were swapped or kept in a
    // single slot, and the bare alert must not use up another dialog's handler.
    void eachDialogKeepsItsOwnHandler()
    {
        FakeDialogLayer layer;
        NativeDialogs dialogs(&layer);
        Answers confirmation, alert;
        dialogs.showAceptCancelAlert("Salir?", "t", confirmation.handler());
        const int confirmationId = layer.lastAlert().id;
        dialogs.showAlertOk("Sin conexión", "t"); // no handler
        const int bareId = layer.lastAlert().id;
        dialogs.showAlertOk("Otro", "t", alert.handler());
        const int alertId = layer.lastAlert().id;

        layer.answer(bareId, 0);
        layer.answer(confirmationId, 1);
        layer.answer(alertId, 0);
        QTRY_COMPARE(confirmation.indexes, QStringList{"1"});
        QTRY_COMPARE(alert.indexes, QStringList{"0"});
        QTest::qWait(10);
        QCOMPARE(confirmation.indexes.size(), 1);
    }

    void unsupportedShowsAndRunsNothing()
    {
        FakeDialogLayer layer;
        layer.setSupported(false);
        NativeDialogs dialogs(&layer);
        Answers answers;
        dialogs.showAlertOk("m", "t", answers.handler());
        dialogs.showAceptCancelAlert("m", "t", answers.handler());
        dialogs.showToast("m");
        dialogs.showProgress();
        dialogs.closeProgress();
        QVERIFY(layer.shown.isEmpty());
        // Nothing was shown, so this id belongs to no dialog and the answer must be ignored.
        layer.answer(1, 0);
        QTest::qWait(10);
        QVERIFY(answers.indexes.isEmpty());
    }

    void handlersMayOutliveOrDestroyTheirOwners()
    {
        FakeDialogLayer layer;
        auto dialogs = std::make_unique<NativeDialogs>(&layer);
        bool ranForGoneContext = false;
        auto context = std::make_unique<QObject>();
        dialogs->showAlertOk(
            "m", "t", [&](SornaliaEvent &) { ranForGoneContext = true; }, context.get());
        layer.answer(layer.lastAlert().id, 0);
        // The context goes after the answer was given but before the event loop delivers it; the
        // pending handler must then be dropped.
        context.reset();

        bool ran = false;
        dialogs->showAceptCancelAlert("m", "t", [&](SornaliaEvent &) {
            dialogs.reset(); // the owner goes away inside its own handler
            // Writes through a captured reference after the owner is gone, so the running handler
            // has to be kept alive independently of NativeDialogs.
            ran = true;
        });
        layer.answer(layer.lastAlert().id, 1);
        QTRY_VERIFY(ran);
        QVERIFY(!dialogs);
        QTest::qWait(10);
        QVERIFY(!ranForGoneContext);
    }

    // ---- The desktop dialogs, offscreen.

    void messageBoxOpensWithoutBlockingOverTheActiveWindow()
    {
        QWidget window;
        QVERIFY(showActive(window));

        QtDialogLayer layer;
        NativeDialogs dialogs(&layer);
        Answers answers;
        dialogs.showAceptCancelAlert("<b>no</b> markup & here", "Título", answers.handler());
        // Reaching this line at all means no nested loop held the call.
        QMessageBox *box = layer.messageBox(1);
        // A new QtDialogLayer numbers its first dialog 1, which is why the tests can look it up by
        // that id.
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->parentWidget(), &window);
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QCOMPARE(box->windowTitle(), QStringLiteral("Título"));
        QCOMPARE(box->textFormat(), Qt::PlainText);
        // The format of the box alone does not prove what is drawn, so the label that carries the
        // message is searched for and checked too.
        bool shownLiterally = false;
        for (QLabel *label : box->findChildren<QLabel *>())
            shownLiterally |= label->text() == QLatin1String("<b>no</b> markup & here") &&
                              label->textFormat() == Qt::PlainText;
        QVERIFY(shownLiterally);
        QStringList labels;
        for (QAbstractButton *button : box->buttons())
            labels.append(button->text());
        // Sorted so that the comparison does not depend on the order in which the box lists its
        // buttons.
        labels.sort();
        QCOMPARE(labels, (QStringList{"Aceptar", "Cancelar"}));

        QTest::keyClick(box, Qt::Key_Escape);
        QTRY_COMPARE(answers.indexes, QStringList{"1"});
        // Once answered, the box is no longer known to the layer under its id.
        QTRY_VERIFY(!layer.messageBox(1));
    }

    // A dismissal is the negative answer wherever it sits: the second button of an OK/Cancel, the
    // first of a No/Yes question.
    void dismissingOrPressingGivesTheButtonIndex_data()
    {
        QTest::addColumn<int>("buttons");
        // Index of the button that a dismissal stands for. With two buttons the test also uses it
        // to choose the dialog: 0 opens the No/Yes question, 1 the default pair.
        QTest::addColumn<int>("negative");
        QTest::addColumn<QString>("action"); // "escape", "close" or the label pressed
        QTest::addColumn<QString>("index");
        QTest::newRow("alert escape") << 1 << 0 << "escape"
                                      << "0";
        QTest::newRow("alert close") << 1 << 0 << "close"
                                     << "0";
        QTest::newRow("alert pressed") << 1 << 0 << "Aceptar"
                                       << "0";
        QTest::newRow("confirmation escape") << 2 << 1 << "escape"
                                             << "1";
        QTest::newRow("confirmation close") << 2 << 1 << "close"
                                            << "1";
        QTest::newRow("confirmation first") << 2 << 1 << "Aceptar"
                                            << "0";
        QTest::newRow("confirmation second") << 2 << 1 << "Cancelar"
                                             << "1";
        QTest::newRow("no/yes escape") << 2 << 0 << "escape"
                                       << "0";
        QTest::newRow("no/yes close") << 2 << 0 << "close"
                                      << "0";
        // Pressing "Sí" gives 1 although the dismissal index is 0, so that index must not replace
        // the answer of a button really pressed.
        QTest::newRow("no/yes yes") << 2 << 0 << "Sí"
                                    << "1";
    }
    void dismissingOrPressingGivesTheButtonIndex()
    {
        QFETCH(int, buttons);
        QFETCH(int, negative);
        QFETCH(QString, action);
        QFETCH(QString, index);
        QtDialogLayer layer;
        NativeDialogs dialogs(&layer);
        Answers answers;
        if (buttons == 1)
            dialogs.showAlertOk("m", "t", answers.handler());
        else if (negative == 0)
            dialogs.showAceptCancelAlert("¿Guardar?", "t", answers.handler(), "No", "Sí", nullptr, 0);
        else
            dialogs.showAceptCancelAlert("m", "t", answers.handler());
        QMessageBox *box = layer.messageBox(1);
        QVERIFY(box);
        if (action == QLatin1String("escape")) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (action == QLatin1String("close")) {
            box->close();
        } else {
            // The button is found by its visible label. If none matches, nothing is pressed and
            // the comparison below times out.
            for (QAbstractButton *button : box->buttons())
                if (button->text() == action)
                    QTest::mouseClick(button, Qt::LeftButton);
        }
        QTRY_COMPARE(answers.indexes, QStringList{index});
    }

    void oneProgressOverlayThatTheUserCannotDismiss()
    {
        QWidget window;
        QVERIFY(showActive(window));

        QtDialogLayer layer;
        NativeDialogs dialogs(&layer);
        dialogs.closeProgress(); // nothing shown: nothing happens
        QVERIFY(!layer.progressOverlay());

        dialogs.showProgress();
        dialogs.showProgress("Guardando", "Un momento");
        // Counted before the event loop turns, so a first overlay merely waiting for its deferred
        // deletion would be counted as a second one. The later call must reuse the overlay and
        // change its texts.
        QCOMPARE(window.findChildren<platform::ProgressOverlay *>().size(), 1);
        platform::ProgressOverlay *overlay = layer.progressOverlay();
        QVERIFY(overlay && overlay->isVisible());
        QCOMPARE(overlay->geometry(), window.rect());
        QCOMPARE(overlay->title(), QStringLiteral("Guardando"));
        QCOMPARE(overlay->message(), QStringLiteral("Un momento"));

        QTest::keyClick(overlay, Qt::Key_Escape);
        overlay->close();
        QVERIFY(overlay->isVisible());
        // The overlay has to follow the size of its window, otherwise part of the window would be
        // left uncovered.
        window.resize(600, 800);
        QTRY_COMPARE(overlay->geometry(), window.rect());

        // The guard turns null only when the overlay is destroyed, so hiding it would not be
        // enough.
        QPointer<platform::ProgressOverlay> guard(overlay);
        dialogs.closeProgress();
        QTRY_VERIFY(!guard);
        dialogs.closeProgress();
    }

    // An opening closes the dialog only while it is the one shown; its last copy going closes it.
    void progressOpeningsCloseOnlyTheirOwn()
    {
        platform::FakeDialogLayer layer;
        NativeDialogs dialogs(&layer);
        const NativeDialogs::Progress first = dialogs.openProgress();
        NativeDialogs::Progress second = dialogs.openProgress(QStringLiteral("Guardando"));
        // The second opening has taken over the dialog, so closing the first one must leave it on
        // screen.
        QVERIFY(!first.isShown());
        first.close();
        QVERIFY(layer.progressShown() && second.isShown());

        // The wrapped callback keeps its own copy of the opening. Emptying the variable therefore
        // closes nothing, and the dialog goes when the callback runs.
        auto outcome = second.closing([](int) {});
        second = {};
        QVERIFY(layer.progressShown()); // the callback still holds it
        outcome(0);
        QVERIFY(!layer.progressShown());

        {
            // The only copy ends with this block, which closes the dialog without an explicit
            // call.
            const NativeDialogs::Progress dropped = dialogs.openProgress();
        }
        QVERIFY(!layer.progressShown());
        // This progress belongs to no opening, so a late close() from an old one must not take it
        // away.
        dialogs.showProgress(); // held by no one
        first.close();
        QVERIFY(layer.progressShown());
    }

    void toastGoesAwayByItself()
    {
        platform::Tweener::instance().setTimeScale(0);
        QtDialogLayer layer;
        NativeDialogs dialogs(&layer);
        dialogs.showToast("<i>Guardado</i>", 3);
        // The toast deletes itself, so it is watched through a guarded pointer instead of a raw
        // one that would dangle.
        QPointer<platform::Toast> toast(layer.currentToast());
        QVERIFY(toast);
        QVERIFY(toast->isVisible());
        QCOMPARE(toast->textFormat(), Qt::PlainText);
        QCOMPARE(toast->text(), QStringLiteral("<i>Guardado</i>"));
        QTRY_VERIFY(!toast);
    }

    // A screen that cancels every tween and delayed call (a pushed promotion as it shows) does not
    // keep a toast shown at that moment on screen.
    void toastOutlivesCancelledTweens()
    {
        platform::Tweener::instance().setTimeScale(0);
        QtDialogLayer layer;
        NativeDialogs dialogs(&layer);
        dialogs.showToast("Guardado", 3);
        QPointer<platform::Toast> toast(layer.currentToast());
        QVERIFY(toast);
        // Runs before the event loop has turned since the toast was shown. If its removal depended
        // on a tween or delayed call, it would be cancelled here and the wait below would time
        // out.
        platform::Tweener::instance().killAll();
        QTRY_VERIFY(!toast);
    }
};

// Supplies a main() with an application object, which the widgets need. The moc include follows
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
