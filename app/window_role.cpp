/*
 * Tells assistive technology that the main window and the plan windows are windows; null for
 * another object means this factory has no interface for it.
 */
#include "app/window_role.h"

#include <QAccessibleWidget>

#include "app/form1.h"
#include "app/plan_window.h"

namespace app {

namespace {

QAccessibleInterface* windowRole(const QString& /*className*/, QObject* object) {
    if (auto* form = qobject_cast<TForm1*>(object)) return new QAccessibleWidget(form, QAccessible::Window);
    if (auto* plan = qobject_cast<PlanWindow*>(object)) return new QAccessibleWidget(plan, QAccessible::Window);
    return nullptr;
}

}  // namespace

void installWindowRole() {
    // The static's initialiser runs on the first call, so later calls skip the installation.
    static const bool installed = [] {
        QAccessible::installFactory(windowRole);
        return true;
    }();
    (void)installed;
}

}  // namespace app
