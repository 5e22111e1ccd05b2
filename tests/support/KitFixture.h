#pragma once

#include "support/ModelFixture.h"

#include <QCoreApplication>
#include <QWidget>

#include <memory>

class ImageLibrary;

namespace platform {
class Stage;
}

namespace testsupport {

// An image library for the 540 x 960 layout, stored in the model where the components read it.
std::shared_ptr<ImageLibrary> installKitLibrary(SingletonSornalia *model = SingletonSornalia::getInstance());

// The model as the kit's components find it at the 540 x 960 layout: a fresh model whose keychain
// is also the default store, with the image library in place; and, per test, a window of the
// layout's size with a stage over it.
class KitFixture : public ModelFixture
{
public:
    KitFixture();
    ~KitFixture();

    // What keeps the fixture from being usable (no storage folder, no text catalogue); empty when ready.
    QString problem() const;

    // A user who has not signed in, reading Spanish, as each test starts.
    void resetUser();

    // The window, not shown yet; what the test adds before openStage() is there before the stage.
    QWidget *openWindow();
    platform::Stage *openStage();
    // Deletes the stage, then the window.
    void closeWindow();

    // Lets the stage announce its new widgets and the widgets settle.
    void flush();

    // A widget added to the stage, as a screen holds it.
    template <class T>
    T *onStage(T *widget)
    {
        widget->setParent(root);
        widget->show();
        flush();
        return widget;
    }

    const ImageLibrary *lib = nullptr;
    QWidget *root = nullptr;
    platform::Stage *stage = nullptr;
};

} // namespace testsupport
