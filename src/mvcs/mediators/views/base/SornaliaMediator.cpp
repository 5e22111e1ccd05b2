/*
 * Gives the mediators their shared means of finding the home view, reading texts and moving
 * between screens. openScreen, closeScreen and closeScreensNamed act on the navigator around the
 * mediator's view and keep the model's stackNavigationName in step with it. The application
 * variants act on the navigator that holds the home view and leave the names alone.
 */
#include "mvcs/mediators/views/base/SornaliaMediator.h"

#include "models/SingletonSornalia.h"
#include "platform/mvcs/DisplayEvents.h"
#include "platform/navigation/ViewNavigator.h"
#include "platform/navigation/ViewRegistry.h"
#include "ui/components/MainHead.h"
#include "ui/components/TextLabel.h"
#include "ui/views/Home.h"
#include "ui/views/ViewCatalog.h"
#include "vo/Texts.h"

SornaliaMediator::SornaliaMediator() : singleton(SingletonSornalia::getInstance()) {}

SornaliaMediator::~SornaliaMediator() = default;

QString SornaliaMediator::text(const QString &group, const QString &key) const
{
    return Texts::text(group, key, singleton->language);
}

QString SornaliaMediator::screenView(const QString &name)
{
    const QString view = ViewCatalog::view(name);
    if (platform::ViewRegistry::instance().contains(view))
        return view;
    const QString inner = ViewCatalog::innerView(name);
    // With neither name registered the outer one is returned, so a result is no proof that the
    // view exists; openScreen checks the registry again before it touches the name stack.
    return platform::ViewRegistry::instance().contains(inner) ? inner : view;
}

Home *SornaliaMediator::home() const
{
    QWidget *own = viewComponent();
    if (auto *h = qobject_cast<Home *>(own))
        return h;
    return Home::of(own);
}

void SornaliaMediator::dispatchOnHome(platform::Event &event)
{
    if (Home *h = home())
        platform::DisplayEvents::dispatchEvent(h, event);
}

void SornaliaMediator::setHeaderTitle(const QString &title)
{
    if (Home *h = home(); h && h->mainHead && h->mainHead->title)
        h->mainHead->title->setText(title);
}

platform::ViewNavigator *SornaliaMediator::screenNavigator() const
{
    return platform::ViewNavigator::of(viewComponent());
}

bool SornaliaMediator::openScreen(const QString &name, const QVariant &data, Naming naming)
{
    platform::ViewNavigator *navigator = screenNavigator();
    const QString view = screenView(name);
    if (!navigator || !platform::ViewRegistry::instance().contains(view))
        return false;
    // The name first: the screen may read the stack as it starts.
    if (naming == Naming::Named)
        singleton->stackNavigationName.append(name);
    return navigator->pushView(view, data);
}

bool SornaliaMediator::closeScreen(Naming naming)
{
    platform::ViewNavigator *navigator = screenNavigator();
    // The bottom screen is never popped: a length of 2 goes down to 1, and a length of 1 is
    // refused with the names unchanged.
    if (!navigator || navigator->length() < 2)
        return false;
    QStringList &names = singleton->stackNavigationName;
    // The name goes before the pop for the same reason as in openScreen: the screen uncovered may
    // read the stack as it starts.
    if (naming == Naming::Named && !names.isEmpty())
        names.removeLast();
    return navigator->popView();
}

int SornaliaMediator::closeScreensNamed(const QStringList &names)
{
    platform::ViewNavigator *navigator = screenNavigator();
    if (!navigator)
        return 0;
    QStringList &stack = singleton->stackNavigationName;
    int count = 0;
    // Counts from the top down and stops at the first name not asked for. With names A, B, C on
    // the stack, B and C asked for and four screens, the count is 2. With only two screens it
    // stops at 1, since one screen must remain.
    while (count < stack.size() && count < navigator->length() - 1 &&
           names.contains(stack.at(stack.size() - 1 - count)))
        ++count;
    if (count == 0)
        return 0;
    stack.resize(stack.size() - count);
    navigator->popViews(count);
    return count;
}

void SornaliaMediator::clearScreenNames()
{
    singleton->stackNavigationName.clear();
}

platform::ViewNavigator *SornaliaMediator::applicationNavigator() const
{
    Home *h = home();
    // Outside a home view, the navigator around the mediator's own view is taken as the
    // application's.
    return h ? platform::ViewNavigator::of(h) : screenNavigator();
}

bool SornaliaMediator::openApplicationScreen(const QString &name, const QVariant &data)
{
    platform::ViewNavigator *application = applicationNavigator();
    return application && application->pushView(screenView(name), data);
}

bool SornaliaMediator::closeApplicationScreen()
{
    platform::ViewNavigator *application = applicationNavigator();
    return application && application->popView();
}
