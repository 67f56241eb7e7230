/*
 * Qt offers each object to the installed factory; it answers for a TForm1 with a Window-role
 * interface and returns null for other objects, leaving them to other factories.
 */
#include "app/window_role.h"

#include <QAccessibleWidget>

#include "app/form1.h"

namespace app {

namespace {

QAccessibleInterface* windowRole(const QString& /*className*/, QObject* object) {
    auto* form = qobject_cast<TForm1*>(object);
    return form ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

}  // namespace

void installWindowRole() {
    static const bool installed = [] {
        QAccessible::installFactory(windowRole);
        return true;
    }();
    (void)installed;
}

}  // namespace app
