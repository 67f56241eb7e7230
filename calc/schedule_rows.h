#pragma once
// A schedule's row lines, made on demand rather than stored: a run keeps its
// constants and a checkpoint of its state every few thousand rows, and a row's
// line is formatted again from the nearest checkpoint whenever it is looked at.
// So a schedule of two billion rows costs no more memory than a few megabytes,
// and only the rows on screen are ever formatted.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace calc {

class ScheduleRows {
public:
    virtual ~ScheduleRows() = default;

    // Rows that can be read now. While the run's scan goes on in another
    // thread this grows; it may be read from any thread.
    virtual std::int64_t rowCount() const = 0;

    // The line of row `index` (from 0, below rowCount()), UTF-8, exactly as a
    // run that appended every row would have appended it.
    virtual std::string rowLine(std::int64_t index) const = 0;

    // The lines of rows first .. end - 1 in order, each valid during the call:
    // the cheap way to read many rows.
    virtual void readLines(std::int64_t first, std::int64_t end,
                           const std::function<void(std::string_view line)>& take) const {
        for (std::int64_t index = first; index < end; ++index) take(rowLine(index));
    }

    // No line among the first rowCount() rows has more characters than this,
    // and each of its characters is one of rowCharacters(): enough for a view
    // to know that no row wraps without formatting every row.
    virtual std::int64_t maxRowLength() const = 0;
    virtual std::string rowCharacters() const = 0;

    // No line among the first rowCount() rows is wider than this, a line's
    // width being the sum of its characters' advances as `advance` gives them
    // (each character is one of rowCharacters()). A view compares it with its
    // wrap width. The bound here assumes every character may be the widest;
    // rows that know their columns (a blank that is always a blank, a decimal
    // point always in its place) can give a tighter one.
    using Advance = std::function<double(std::string_view utf8Character)>;
    virtual double maxRowWidth(const Advance& advance) const {
        const std::string characters = rowCharacters();
        double widest = 0;
        for (std::size_t at = 0; at < characters.size();) {
            std::size_t length = 1;  // a lead byte and its continuation bytes
            while (at + length < characters.size() && (characters[at + length] & 0xC0) == 0x80) ++length;
            widest = std::max(widest, advance(std::string_view(characters).substr(at, length)));
            at += length;
        }
        return widest * static_cast<double>(maxRowLength());
    }
};

}  // namespace calc
