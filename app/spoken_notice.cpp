#include "app/spoken_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "pane/accessible_text.h"

namespace app {

namespace {

QAccessibleInterface* noticeRole(const QString& /*className*/, QObject* object) {
    auto* notice = qobject_cast<SpokenNotice*>(object);
    return notice ? new QAccessibleWidget(notice, QAccessible::Notification) : nullptr;
}

void installNoticeRole() {
    static const bool installed = [] {
        QAccessible::installFactory(noticeRole);
        return true;
    }();
    (void)installed;
}

}  // namespace

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
    // Before anything asks for the notice's accessible interface, which Qt keeps.
    installNoticeRole();
    setObjectName(QStringLiteral("SpokenNotice"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
}

void SpokenNotice::say(const QString& text) {
    waiting_ = text;
    if (queued_) return;
    queued_ = true;
    QMetaObject::invokeMethod(this, &SpokenNotice::sayNow, Qt::QueuedConnection);
}

void SpokenNotice::sayNow() {
    queued_ = false;
    setAccessibleName(waiting_);
    if (!isVisible() || !window()->isActiveWindow() || !pane::accessibleEventsHeard()) return;
    // Shown again, as a reader is told of a notification that appears.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    pane::sendAccessibleEvent(shown);
}

}  // namespace app
