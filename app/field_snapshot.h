#pragma once
// The texts of some fields as they stood at one moment: what a panel's
// completed run read, kept for a view that reads them later (the plan
// window), whatever the fields hold by then. It is read, never written.
#include <map>
#include <span>
#include <stdexcept>
#include <string>

#include "calc/fields.h"

namespace app {

class FieldSnapshot final : public calc::FieldAccess {
public:
    FieldSnapshot() = default;
    FieldSnapshot(const calc::FieldAccess& fields, std::initializer_list<calc::Field> which) {
        for (calc::Field field : which) texts_[field] = fields.text(field);
    }
    FieldSnapshot(const calc::FieldAccess& fields, std::span<const calc::Field> which) {
        for (calc::Field field : which) texts_[field] = fields.text(field);
    }

    // Notes one text; what a run read is gathered this way as it reads.
    void keep(calc::Field field, std::string text) { texts_[field] = std::move(text); }

    std::string text(calc::Field field) const override {
        const auto found = texts_.find(field);
        return found == texts_.end() ? std::string() : found->second;
    }
    void setText(calc::Field, std::string_view) override { refuse(); }
    void clearPane(calc::Pane) override { refuse(); }
    void appendLine(calc::Pane, std::string_view) override { refuse(); }
    void setBanner(std::string_view) override { refuse(); }

    bool operator==(const FieldSnapshot& other) const { return texts_ == other.texts_; }

private:
    [[noreturn]] static void refuse() { throw std::logic_error("a snapshot of fields is not written"); }

    std::map<calc::Field, std::string> texts_;
};

}  // namespace app
