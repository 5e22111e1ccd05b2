#pragma once

#include "platform/mvcs/Mediator.h"

#include <QStringList>
#include <QVariant>

class Home;
class SingletonSornalia;

namespace platform {
class Event;
class ViewNavigator;
} // namespace platform

// Base of every mediator of the application: the model is at hand from the start, and so is the one
// way a screen moves. Screens open and close each other only through the calls below, which move
// the navigator and the model's name stack together, so the two never get out of step.
class SornaliaMediator : public platform::Mediator
{
    Q_OBJECT
public:
    SornaliaMediator();
    ~SornaliaMediator() override;

    // Whether a screen carries a name on the model's name stack: the sections and their sub-screens
    // do; the registration, the first-time choices and the application's own views do not.
    enum class Naming { Named, Unnamed };

    // The qualified view for a screen name: a view of the views package, else an inner view.
    static QString screenView(const QString &name);

protected:
    SingletonSornalia *singleton = nullptr;

    // A text of the catalogue in the model's language.
    QString text(const QString &group, const QString &key) const;

    // The home view that holds this mediator's view (the home view itself for its own mediator).
    Home *home() const;
    // Sends the event on the home view (the header's modes, the back key).
    void dispatchOnHome(platform::Event &event);
    // Writes the header's title.
    void setHeaderTitle(const QString &title);

    // The navigator this mediator's screen runs in.
    virtual platform::ViewNavigator *screenNavigator() const;
    // Opens the screen of `name` over the current one with its data; a named screen's name goes on
    // the name stack with it. False, and nothing changes, when no screen has that name.
    bool openScreen(const QString &name, const QVariant &data = {}, Naming naming = Naming::Named);
    // Takes the current screen off, a named one with its name. False when it is the only screen.
    bool closeScreen(Naming naming = Naming::Named);
    // Takes off, in one step, the screens on top whose names are among `names`, with their names;
    // the screen uncovered is built anew. The number taken off.
    int closeScreensNamed(const QStringList &names);
    // The name stack starts again empty.
    void clearScreenNames();
    // The application's own navigator, which holds the log-in and the home view.
    bool openApplicationScreen(const QString &name, const QVariant &data = {});
    bool closeApplicationScreen();

private:
    platform::ViewNavigator *applicationNavigator() const;
};
