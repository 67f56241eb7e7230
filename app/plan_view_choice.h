#pragma once
// Which schedule of a combined loan the plan's pane shows: the whole loan
// month by month (合计, the first) or one part's own plan (商业贷款,
// 公积金贷款). A labelled stock combo box, so its keys, wheel and list are
// QComboBox's own and a screen reader hears its label and choice; the window
// shows it only while the plan has a second part.
#include <QString>
#include <QWidget>

class QComboBox;

namespace app {

class PlanViewChoice final : public QWidget {
    Q_OBJECT

public:
    enum View { WholeLoan = 0, Commercial = 1, Fund = 2 };
    static const QString kName;  // what a screen reader hears it as

    explicit PlanViewChoice(QWidget* parent = nullptr);

    View view() const;
    void setView(View view);
    QComboBox* box() const { return box_; }

signals:
    // The user chose another view (not told when setView() changes it).
    void viewChosen(View view);

private:
    QComboBox* box_ = nullptr;
};

}  // namespace app
