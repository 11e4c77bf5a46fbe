#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

namespace main_window {

// Makes assistive technology learn of every `Widget` through `Accessible`
// (constructed from a `Widget*`); does nothing after the first call.
template <typename Widget, typename Accessible>
void installAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(
            [](const QString& className, QObject* object) -> QAccessibleInterface* {
                if (className != QLatin1StringView(Widget::staticMetaObject.className())) {
                    return nullptr;
                }
                auto* widget = qobject_cast<Widget*>(object);
                return widget == nullptr ? nullptr : new Accessible(widget);
            });
        return true;
    }();
    Q_UNUSED(installed)
}

}  // namespace main_window
