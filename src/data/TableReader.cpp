/*
 * Splits table text into lines and lines into cells, one line per call of Next. The cells are
 * views, not copies: they point into the raw text, or into buffer when Unescape had to rewrite the
 * line. The next call may overwrite buffer, so cells must be used before it.
 */
#include "data/TableReader.h"

#include <algorithm>

TableReader::TableReader(std::string_view rawData) : rest(rawData) {}

bool TableReader::Next() {
    while (!finished) {
        std::string_view line;
        const size_t lineFeed = rest.find('\n');
        if (lineFeed == std::string_view::npos) {
            line = rest;
            rest = {};
            finished = true;
        } else {
            line = rest.substr(0, lineFeed);
            rest.remove_prefix(lineFeed + 1);
        }
        ++lineNumber;
        // The number is raised before this test so that skipped lines count. A lone carriage
        // return is not empty here and yields one empty cell.
        if (line.empty()) continue;
        SplitCells(Unescape(line));
        return true;
    }
    return false;
}

std::string_view TableReader::Unescape(std::string_view line) {
    if (std::none_of(line.begin(), line.end(), [](char c) { return c == '\\' || c == '\r'; }))
        return line;
    // One pass does both rules: a carriage return never forms part of an escape, so removing
    // it after the replacement or while scanning gives the same text.
    buffer.clear();
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
            buffer.push_back('\n');
            ++i;
        } else if (c != '\r') {
            buffer.push_back(c);
        }
    }
    return buffer;
}

void TableReader::SplitCells(std::string_view line) {
    cells.clear();
    // The total gives the number of quotes still to come at each comma. In a,'b,c',d the commas
    // have 2, 1 and 0 quotes ahead, so the middle one stays in its cell.
    const auto quoteCount = std::count(line.begin(), line.end(), '\'');
    std::ptrdiff_t quotesSeen = 0;
    size_t cellStart = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\'') {
            ++quotesSeen;
        } else if (c == ',' && (quoteCount - quotesSeen) % 2 == 0) {
            cells.push_back(line.substr(cellStart, i - cellStart));
            cellStart = i + 1;
        }
    }
    // A line ending in a comma gets a last, empty cell.
    cells.push_back(line.substr(cellStart));
}
