#pragma once
// The pane's text as its accessible interface reads it, and the
// accessibility events that tell a screen reader what changed: the caret
// moved, the selection changed, text was inserted or removed, or a
// calculation replaced the text.
#include <QObject>
#include <QString>

#include "pane/exposed_text.h"
#include "pane/pane_text.h"

class QAccessibleEvent;
class QWidget;

namespace pane {

// Where the pane's accessibility events go: by default to the accessibility
// bridge, and only while one is active (a screen reader listens). Qt drops
// events when no bridge is active, as on the offscreen platform, so a test
// that reads them sets its own sink; null restores the default.
using AccessibleEventSink = void (*)(QAccessibleEvent* event);
void setAccessibleEventSink(AccessibleEventSink sink);
// Whether anyone hears the events: the sink, or an active bridge.
bool accessibleEventsHeard();
// Sends `event` where the pane's events go; another widget that tells a
// reader something sends its events the same way, so one sink hears all.
void sendAccessibleEvent(QAccessibleEvent& event);

class AccessibleText : public QObject {
    Q_OBJECT
public:
    // Attaches itself to `widget` as a child; `text` is the widget's text
    // (usually the widget itself) and lives as long as it.
    AccessibleText(QWidget* widget, PaneText& text, ExposureLimits limits = {});

    QWidget* widget() const;
    PaneText& paneText() const { return text_; }
    // The exposed text, measured and around the caret.
    const ExposedText& exposed();

    // What the pane reports; each sends its event while someone listens.
    void caretMoved();
    void selectionChanged();
    void textEdited(pane::Position at, const QString& removed, const QString& inserted);
    void textRefilled();

private:
    static bool listening();
    void send(QAccessibleEvent& event) const;
    // Announces that the exposed text was replaced; `before` characters were
    // exposed until now.
    void announceReplaced(int before);
    void announceCaret();

    PaneText& text_;
    ExposedText exposed_;
};

// The accessible text attached to `object`, if it has one.
AccessibleText* accessibleTextOf(QObject* object);

}  // namespace pane
