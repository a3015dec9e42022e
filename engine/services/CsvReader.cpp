/*
 * Splits comma-separated text into records in one pass and collects the broken ones as errors.
 * Read moves a single cursor through the text: the outer loop takes one record per turn, the inner
 * loop one cell per turn, and the cursor's line count supplies the numbers stored in records and
 * errors. A broken record does not end the pass; the cursor is set to a later line and the outer
 * loop goes on.
 */
#include "engine/services/CsvReader.h"

namespace engine {

namespace {

// A cursor over the text that counts lines.
struct Cursor {
    std::string_view text;
    std::size_t pos = 0;
    int line = 1;

    bool AtEnd() const { return pos >= text.size(); }
    // Peek does no range check, so callers test AtEnd first; SkipLineBreak relies on the same
    // test.
    char Peek() const { return text[pos]; }
    bool AtLineBreak() const { return !AtEnd() && (Peek() == '\n' || Peek() == '\r'); }
    // Steps over one line break (CRLF counts as one).
    void SkipLineBreak() {
        if (Peek() == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
        ++pos;
        ++line;
    }
    // Moves to the start of the line after the one holding `start`.
    void ResumeAfterLine(std::size_t start, int startLine) {
        // The scan gives quotes no meaning, so it stops at the first line break from `start`, even
        // one inside a quoted cell.
        pos = start;
        line = startLine;
        while (!AtEnd() && !AtLineBreak()) ++pos;
        if (!AtEnd()) SkipLineBreak();
    }
};

}  // namespace

CsvReader::Result CsvReader::Read(std::string_view text, char quote) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Result result;
    Cursor c{text};
    while (!c.AtEnd()) {
        if (c.AtLineBreak()) {
            c.SkipLineBreak();
            continue;
        }
        const std::size_t recordStart = c.pos;
        const int recordLine = c.line;
        Record record{recordLine, {}};
        std::string error;
        for (;;) {
            std::string cell;
            if (!c.AtEnd() && c.Peek() == quote) {
                ++c.pos;
                bool closed = false;
                while (!c.AtEnd()) {
                    char ch = c.Peek();
                    if (ch == quote) {
                        // The next character decides whether this quote closes the cell: in "a""b"
                        // the middle pair adds one quote, and the cell reads a"b.
                        if (c.pos + 1 < text.size() && text[c.pos + 1] == quote) {
                            cell += quote;
                            c.pos += 2;
                            continue;
                        }
                        ++c.pos;
                        closed = true;
                        break;
                    }
                    if (ch == '\n' || ch == '\r') {
                        c.SkipLineBreak();
                        cell += '\n';
                        continue;
                    }
                    cell += ch;
                    ++c.pos;
                }
                if (!closed) {
                    error = "quoted cell is never closed";
                    break;
                }
                while (!c.AtEnd() && (c.Peek() == ' ' || c.Peek() == '\t')) ++c.pos;
                if (!c.AtEnd() && c.Peek() != ',' && !c.AtLineBreak()) {
                    error = "text after a closing quote";
                    break;
                }
            } else {
                while (!c.AtEnd() && c.Peek() != ',' && !c.AtLineBreak()) cell += text[c.pos++];
            }
            record.cells.push_back(std::move(cell));
            // A comma means another cell is due even at the end of the text, so "a," gives two
            // cells, the second one empty.
            if (!c.AtEnd() && c.Peek() == ',') {
                ++c.pos;
                continue;
            }
            break;
        }
        // Cells gathered before the error are dropped with the record, so result.records holds
        // complete records only.
        if (!error.empty()) {
            result.errors.push_back({recordLine, error});
            // An unclosed quote may have swallowed the rest of the text, so reading restarts on
            // the record's second line; after a stray character it restarts on the next line.
            if (c.AtEnd())
                c.ResumeAfterLine(recordStart, recordLine);
            else
                c.ResumeAfterLine(c.pos, c.line);
            continue;
        }
        if (!c.AtEnd()) c.SkipLineBreak();
        result.records.push_back(std::move(record));
    }
    return result;
}

}  // namespace engine
