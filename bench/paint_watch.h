#pragma once
// Notes when a widget is painted: what a benchmark of the window waits for.
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace bench {

class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget* watched) { watched->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

}  // namespace bench
