#pragma once
// Click and mouse-move events of controls that Qt reports only as raw mouse
// events (edits, labels, group boxes, the panes), turned into handler calls.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QMouseEvent;
class QWidget;

namespace app {

class PointerBindings final : public QObject {
    Q_OBJECT

public:
    using MoveHandler = std::function<void(QWidget* sender, QMouseEvent* event)>;
    using ClickHandler = std::function<void(QWidget* sender)>;

    explicit PointerBindings(QObject* parent = nullptr) : QObject(parent) {}

    // Runs `handler` whenever the pointer moves over `control`, with or
    // without a button held; `parts` are child widgets that count as the
    // control itself (a pane's viewport and scroll bar).
    void bindMouseMove(QWidget* control, MoveHandler handler, std::initializer_list<QWidget*> parts = {});
    // Runs `handler` when the primary button is pressed and released inside
    // `control`.
    void bindClick(QWidget* control, ClickHandler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        QWidget* control = nullptr;  // the sender the handler sees
        MoveHandler move;
        ClickHandler click;
    };

    QHash<QObject*, Binding> bindings_;
    QPointer<QObject> pressed_;
};

}  // namespace app
