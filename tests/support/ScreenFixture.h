#pragma once

#include "support/KitFixture.h"

#include <QVariant>

#include <memory>

class Home;

namespace platform {
class Context;
class ViewNavigator;
} // namespace platform

namespace testsupport {

// Screens as the application runs them: the kit's model and window, the sample promotions
// database in the storage folder, every screen registered by name, and the application's context
// (commands and mediators) over the window, so a view that joins the window gets its mediator.
// The service and web roots point at a closed loopback port until the test sets its own.
class ScreenFixture : public KitFixture
{
public:
    ScreenFixture();
    ~ScreenFixture();

    // Window, stage and context; the window is shown (offscreen). Call once per test.
    void openScreens();
    // Context first, then stage and window.
    void closeScreens();

    // A navigator filling the window, as the application's own one.
    platform::ViewNavigator *openNavigator();
    // Home pushed on a new application navigator with `data`; its mediator has started.
    Home *openHome(const QVariant &data = {});
    // The view on top of the home view's inner navigator, null while there is none.
    QWidget *innerTop() const;

    platform::Context *context() const { return m_context.get(); }
    platform::ViewNavigator *navigator = nullptr;
    Home *home = nullptr;
    // The sample database file's path.
    QString databasePath;

private:
    std::unique_ptr<platform::Context> m_context;
};

// The home view's inner navigator, on which its screens are pushed; null before the home view has made
// it (or without a home view).
platform::ViewNavigator *innerNavigator(const QWidget *home);

} // namespace testsupport
