/*
 * Turns template arguments into stored type tests that matches() can run later without knowing the
 * classes. A test pairs a cast check with the class's name, so matching and description() draw on
 * the same lists.
 */
#pragma once

#include "platform/mvcs/MvcsLog.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace platform {

// Matches objects that are instances of all of some classes and of none of others:
//   TypeMatcher::allOf<Promotions, MySornalia>()  or  TypeMatcher::allOf<Promotions>().noneOf<A, B>()
class TypeMatcher
{
public:
    template <class... Ts>
    static TypeMatcher allOf()
    {
        TypeMatcher matcher;
        (matcher.m_allOf.append(test<Ts>()), ...);
        return matcher;
    }

    template <class... Ts>
    TypeMatcher noneOf() const
    {
        // Works on a copy, so the matcher it is called on keeps its tests; chained calls add up,
        // as in noneOf<A>().noneOf<B>(), which excludes both.
        TypeMatcher matcher = *this;
        (matcher.m_noneOf.append(test<Ts>()), ...);
        return matcher;
    }

    bool matches(const QObject *object) const;
    QString description() const;

private:
    struct Test
    {
        std::function<bool(const QObject *)> isInstance;
        QString name;
    };

    template <class T>
    static Test test()
    {
        static_assert(std::is_base_of_v<QObject, T>, "matchers test display objects");
        // The cast accepts subclasses of T as well.
        return Test{[](const QObject *object) { return dynamic_cast<const T *>(object) != nullptr; },
                    typeName<T>()};
    }

    QList<Test> m_allOf;
    QList<Test> m_noneOf;
};

} // namespace platform
