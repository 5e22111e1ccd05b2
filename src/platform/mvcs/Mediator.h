#pragma once

#include "platform/mvcs/EventDispatcher.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

class Injector;

// Mediates one view instance on the display tree. The map makes it when the view enters the
// display, injects the view, then calls initialize(); when the view leaves it calls destroy(),
// drops every context and view listener the mediator added, and deletes it. Listeners are added in
// initialize() at the earliest: the view and the bus are not there during construction.
class Mediator : public QObject
{
    Q_OBJECT
public:
    Mediator();
    ~Mediator() override;

    // The mediated view; null once the view is gone (a view destroyed outright leaves this way).
    QWidget *viewComponent() const { return m_view; }
    template <class T>
    T *view() const
    {
        return dynamic_cast<T *>(m_view.data());
    }

    Injector &injector() const { return *m_injector; }
    EventDispatcher &eventDispatcher() const { return *m_bus; }

    virtual void initialize() {}
    virtual void destroy() {}

protected:
    // Sends the event on the context bus.
    bool dispatch(Event &event);

    ListenerId addContextListener(const QString &type, Listener listener);
    template <class E>
    ListenerId addContextListener(const QString &type, std::function<void(E &)> listener)
    {
        return addContextListener(type, typed<E>(std::move(listener)));
    }
    bool removeContextListener(ListenerId id);

    // Listeners on the view's own display dispatcher.
    ListenerId addViewListener(const QString &type, Listener listener);
    template <class E>
    ListenerId addViewListener(const QString &type, std::function<void(E &)> listener)
    {
        return addViewListener(type, typed<E>(std::move(listener)));
    }
    bool removeViewListener(ListenerId id);

private:
    friend class MediatorMap;

    template <class E>
    static Listener typed(std::function<void(E &)> listener)
    {
        return [fn = std::move(listener)](Event &event) {
            if (auto *e = dynamic_cast<E *>(&event))
                fn(*e);
        };
    }
    // Wraps a handler so the mediator outlives the call even if its view leaves meanwhile.
    Listener guarded(Listener listener);
    template <class F>
    void runGuarded(F &&body);
    void attach(QWidget *view, Injector *injector, EventDispatcher *bus);
    void start();
    void retire();
    void dropListeners();

    QPointer<QWidget> m_view;
    Injector *m_injector = nullptr;
    QPointer<EventDispatcher> m_bus;
    QPointer<EventDispatcher> m_viewDispatcher;
    int m_busy = 0;
    bool m_retired = false;
};

} // namespace platform
