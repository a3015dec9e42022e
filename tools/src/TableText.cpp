/*
 * Splits raw table text line by line: each line is first cleaned into a working text with a
 * parallel list of source columns, then cut at commas, the list giving each cell its place in the
 * file.
 */
#include "tools/src/TableText.h"

#include <algorithm>

namespace tools {

std::vector<TableText::Row> TableText::Parse(std::string_view rawData) {
    std::vector<Row> rows;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= rawData.size()) {
        size_t end = rawData.find('\n', start);
        if (end == std::string_view::npos) end = rawData.size();
        std::string_view line = rawData.substr(start, end - start);
        ++lineNumber;
        start = end + 1;
        // Empty lines still advance the line number, and a final line feed adds no row. A line
        // holding just a carriage return is not empty here and yields one blank cell.
        if (line.empty()) {
            if (end == rawData.size()) break;
            continue;
        }
        // The processed line, and for each of its characters the column it came from.
        std::string text;
        std::vector<int> columns;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                text.push_back('\n');
                columns.push_back(static_cast<int>(i) + 1);
                ++i;
            } else if (line[i] != '\r') {
                text.push_back(line[i]);
                columns.push_back(static_cast<int>(i) + 1);
            }
        }
        Row row;
        row.line = lineNumber;
        // A comma splits when an even number of quotes follows it up to the end of the line.
        long quotesAfter = std::count(text.begin(), text.end(), '\'');
        size_t cellStart = 0;
        // An index past the end belongs to an empty last cell: for "a," that is column 3.
        auto columnOf = [&](size_t index) {
            return index < columns.size() ? columns[index]
                                          : (columns.empty() ? 1 : columns.back() + 1);
        };
        // In "'a,b',c" the first comma has one quote after it and stays; the second has none and
        // splits. With a lone quote, commas before it stay and commas after it split.
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\'') {
                --quotesAfter;
            } else if (text[i] == ',' && quotesAfter % 2 == 0) {
                row.cells.push_back({text.substr(cellStart, i - cellStart), columnOf(cellStart)});
                cellStart = i + 1;
            }
        }
        row.cells.push_back({text.substr(cellStart), columnOf(cellStart)});
        rows.push_back(std::move(row));
        if (end == rawData.size()) break;
    }
    return rows;
}

}  // namespace tools
