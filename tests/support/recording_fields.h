#pragma once
// An in-memory window for the calculations: field texts, both schedule panes
// and the banner, starting from the window's start-up texts.
#include <map>
#include <string>
#include <vector>

#include "calc/fields.h"

namespace testing_support {

class RecordingFields : public calc::FieldAccess {
public:
    RecordingFields();

    std::string text(calc::Field field) const override;
    void setText(calc::Field field, std::string_view text) override;
    void clearPane(calc::Pane pane) override { panes[index(pane)].clear(); }
    void appendLine(calc::Pane pane, std::string_view line) override { panes[index(pane)].emplace_back(line); }
    void setBanner(std::string_view text) override { banner = text; }

    const std::vector<std::string>& pane(calc::Pane p) const { return panes[index(p)]; }

    std::map<calc::Field, std::string> texts;
    std::vector<std::string> panes[2];
    std::string banner;

private:
    static int index(calc::Pane p) { return p == calc::Pane::Memo1 ? 0 : 1; }
};

// The start-up window with the same inputs typed into both panels: loan,
// years, annual rate and the two fund texts (one-off, monthly).
RecordingFields withInputs(const std::string& loan, const std::string& years, const std::string& rate,
                           const std::string& oneOff, const std::string& monthly);

}  // namespace testing_support
