#pragma once
// The hint banner across the top of the window: disabled and read-only, it
// only shows the text the application gives it.
#include <QPlainTextEdit>
#include <QString>

namespace app {

class HintBanner final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit HintBanner(QWidget* parent = nullptr);

    // Replaces the whole text. The hint handlers call this on every mouse
    // move, so showing the text already shown must neither change nor redraw.
    void showText(const QString& text);
    const QString& shownText() const { return shown_; }

private:
    QString shown_;
};

}  // namespace app
