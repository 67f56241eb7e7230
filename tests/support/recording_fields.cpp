/*
 * Holds the in-memory window's start-up state and its text lookup, and builds variants with other
 * inputs. The constructor fills texts, panes and banner; withInputs starts from that state and
 * overwrites just the ten input fields, so both calculations can run on the same figures.
 */
#include "recording_fields.h"

namespace testing_support {

using calc::Field;

RecordingFields::RecordingFields() {
    texts = {
        {Field::Edit1, "270000"},  {Field::Edit2, "10"},      {Field::Edit3, "3.87"},   {Field::Edit12, "120"},
        {Field::Edit13, "0.3225"}, {Field::Edit7, "30000"},   {Field::Edit8, "600"},    {Field::Edit4, "0"},
        {Field::Edit5, "0"},       {Field::Edit14, "0"},      {Field::Edit9, " "},      {Field::Edit10, " "},
        {Field::Edit11, " "},      {Field::Edit16, "270000"}, {Field::Edit17, "12"},    {Field::Edit18, "3.87"},
        {Field::Edit19, "144"},    {Field::Edit20, "0.3225"}, {Field::Edit24, "30000"}, {Field::Edit25, "600"},
        {Field::Edit21, "0"},      {Field::Edit22, "0"},      {Field::Edit23, "0"},     {Field::Edit29, "0"},
        {Field::Edit26, " "},      {Field::Edit27, " "},      {Field::Edit28, " "},
    };
    // A pane still holding this single line was not cleared, as when a calculation returns early
    // on an empty input.
    const std::string header = "期数  还款额    利息    累计利息   剩余本金   累积公积金";
    panes[0] = {header};
    panes[1] = {header};
    banner =
        "提示：输入任意贷款总数、还贷时间、贷款利率，立刻获得每月还款额、利\n息总额总利率等数据，并列出每月详细还款明细"
        "。\n";
}

std::string RecordingFields::text(Field field) const {
    // A field without an entry reads as empty, and looking it up adds none to the map.
    const auto it = texts.find(field);
    return it == texts.end() ? std::string() : it->second;
}

void RecordingFields::setText(Field field, std::string_view text) { texts[field] = std::string(text); }

RecordingFields withInputs(const std::string& loan, const std::string& years, const std::string& rate,
                           const std::string& oneOff, const std::string& monthly) {
    RecordingFields fields;
    // The first element names std::pair so the plain braces after it can convert. Derived fields
    // keep their start-up texts: with 20 years, Edit12 stays "120" until a calculation writes 20 *
    // 12 = 240.
    for (auto [field, text] : {std::pair{Field::Edit1, loan},
                               {Field::Edit2, years},
                               {Field::Edit3, rate},
                               {Field::Edit7, oneOff},
                               {Field::Edit8, monthly},
                               {Field::Edit16, loan},
                               {Field::Edit17, years},
                               {Field::Edit18, rate},
                               {Field::Edit24, oneOff},
                               {Field::Edit25, monthly}})
        fields.texts[field] = text;
    return fields;
}

}  // namespace testing_support
