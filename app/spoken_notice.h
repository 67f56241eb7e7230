#pragma once
// A notice a screen reader speaks wherever its focus is: an object with the
// notification role, shown to the reader anew with each text. Qt 6.4 has no
// announcement event, and its AT-SPI bridge tells of a changed name or
// description without the new text, so a reader (Orca) says nothing for
// either; a notification that is shown is spoken. Sighted users read the
// same news in the window, so the notice takes no room there.
#include <QString>
#include <QWidget>

namespace app {

class SpokenNotice final : public QWidget {
    Q_OBJECT

public:
    explicit SpokenNotice(QWidget* parent);

    // Says `text` once the event being handled is over, while the notice's
    // window is the active one: an editor that closes moves the focus first,
    // and a reader speaks the focus as it moves. Of several texts said in one
    // event, the last is heard.
    void say(const QString& text);
    // What the notice said last (its accessible name).
    QString lastSaid() const { return accessibleName(); }

private:
    void sayNow();

    QString waiting_;
    bool queued_ = false;
};

}  // namespace app
