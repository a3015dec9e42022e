#pragma once

#include <string>
#include <string_view>
#include <vector>

// Walks the text of a data table line by line and splits each line into cells.
//
// Lines end at every line feed and nothing is trimmed; a line of zero characters is skipped.
// In every other line the two characters backslash and n become a line feed and carriage
// returns are dropped. The line is then split at every comma that is not inside a stretch of
// single quotes, that is at every comma followed by an even number of single quotes up to the
// end of the line. The quotes themselves stay in the cells. There is no header line.
class TableReader {
  public:
    // Starts before the first line of `rawData`, which must outlive the reader.
    explicit TableReader(std::string_view rawData);

    // Moves to the next line that is not empty; false once the text is used up.
    bool Next();
    // Number of the current line in the text, counting from 1 and counting empty lines too.
    int LineNumber() const { return lineNumber; }
    // Cells of the current line, valid until the next call of Next.
    const std::vector<std::string_view>& Cells() const { return cells; }

  private:
    // Applies the escape and carriage-return rules; the result may live in `buffer`.
    std::string_view Unescape(std::string_view line);
    // Fills `cells` from a line that has been unescaped.
    void SplitCells(std::string_view line);

    std::string_view rest;
    bool finished = false;
    int lineNumber = 0;
    std::string buffer;
    std::vector<std::string_view> cells;
};
