#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads comma-separated text: cells separated by commas, records by line breaks (LF, CRLF or
// CR). A cell that starts with the quote character is quoted: it may hold commas and line
// breaks (read as "\n"), and a doubled quote stands for one quote. Elsewhere the quote character is
// an ordinary character. A broken record (text after a closing quote, or a quote never closed) is
// reported with its line number and skipped; reading goes on with the next line.
class CsvReader {
  public:
    // One record and the line it starts on (from 1).
    struct Record {
        int line = 0;
        std::vector<std::string> cells;
    };
    // A skipped record.
    struct Error {
        int line = 0;
        std::string message;
    };
    // Everything read from one text.
    struct Result {
        std::vector<Record> records;
        std::vector<Error> errors;
    };

    // Reads `text` (a leading UTF-8 byte-order mark is ignored). Empty lines give no record.
    static Result Read(std::string_view text, char quote = '"');
};

}  // namespace engine
