#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

namespace platform {

// Views by qualified class name ("ui.views.MySornalia"): how a navigator makes the view a name
// stands for. A factory receives the data the view is pushed with; the navigator parents the widget.
class ViewRegistry
{
public:
    using Factory = std::function<QWidget *(const QVariant &data)>;

    static ViewRegistry &instance();

    void registerView(const QString &qualifiedName, Factory factory);
    bool contains(const QString &qualifiedName) const;
    // A new view, or null when the name is not registered.
    QWidget *create(const QString &qualifiedName, const QVariant &data) const;
    QStringList names() const;

private:
    QHash<QString, Factory> m_factories;
};

} // namespace platform
