#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/TableCell.h"
#include "data/TableColumn.h"
#include "data/TableReader.h"
#include "engine/core/Log.h"

// The loaded records of one data table: kept in table order for At and indexed by id for Find.
// `IdMember` is the record's id field, bound to the table's first column.
//
// A data error (a line with too few cells, a cell of the wrong type, an id that repeats) stops
// loading at that line with one error line naming the table, the line and the column; the
// records of the lines before it stay loaded. Cells beyond the last column are ignored.
template <typename Record, auto IdMember>
class RecordTable {
  public:
    // A table called `tableName` whose columns, in order, are `columns` (both must outlive it).
    constexpr RecordTable(std::string_view tableName, std::span<const TableColumn<Record>> columns)
        : tableName(tableName), columns(columns) {}

    // Replaces every record with those parsed from `rawData`; false at a data error.
    // Records handed out before stop being valid.
    bool Load(std::string_view rawData) {
        records = {};
        index = {};
        // One record per line at most: room for all of them up front, so that the records do
        // not grow (and move) while loading.
        const auto lines =
            static_cast<size_t>(std::count(rawData.begin(), rawData.end(), '\n')) + 1;
        records.reserve(lines);
        std::vector<int> lineNumbers;
        lineNumbers.reserve(lines);
        TableReader reader(rawData);
        std::string readError;
        while (reader.Next()) {
            Record record;
            if (!Read(reader, record, readError)) break;
            records.push_back(std::move(record));
            lineNumbers.push_back(reader.LineNumber());
        }
        // The index is sorted once the lines are read: one pass over a flat array, where a
        // hash map would take an allocation and scattered memory for every record. The first
        // id that repeats an earlier line stops loading there, as a bad cell does.
        index.reserve(records.size());
        for (size_t i = 0; i < records.size(); ++i)
            index.push_back({records[i].*IdMember, static_cast<uint32_t>(i)});
        std::sort(index.begin(), index.end());
        size_t repeat = records.size();
        for (size_t i = 1; i < index.size(); ++i)
            if (index[i].id == index[i - 1].id)
                repeat = std::min<size_t>(repeat, index[i].position);
        if (repeat < records.size()) {
            engine::Log::ErrorF(
                "Data table {} line {}, column 0 ({}): id {} repeats an earlier line; loading "
                "stopped",
                tableName, lineNumbers[repeat], columns[0].name, records[repeat].*IdMember);
            records.resize(repeat);
            std::erase_if(index, [repeat](const Entry& e) { return e.position >= repeat; });
            return false;
        }
        if (!readError.empty()) {
            engine::Log::Error(readError);
            return false;
        }
        return true;
    }

    // The record whose id is `key`, or null.
    const Record* Find(int32_t key) const {
        const auto it = std::lower_bound(index.begin(), index.end(), Entry{key, 0});
        return it == index.end() || it->id != key ? nullptr : &records[it->position];
    }

    // Number of records.
    int Size() const { return static_cast<int>(records.size()); }

    // The record at position `index` in table order, or null outside 0 to Size() - 1.
    const Record* At(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= records.size()) return nullptr;
        return &records[static_cast<size_t>(index)];
    }

  private:
    // Fills `record` from the reader's current line; false with the error line in `error` at
    // a data error.
    bool Read(const TableReader& reader, Record& record, std::string& error) const {
        const auto& cells = reader.Cells();
        if (cells.size() < columns.size()) {
            const size_t missing = cells.size();
            error = fmt::format(
                "Data table {} line {}, column {} ({}): missing, the line has {} of "
                "{} cells; loading stopped",
                tableName, reader.LineNumber(), missing, columns[missing].name, cells.size(),
                columns.size());
            return false;
        }
        for (size_t i = 0; i < columns.size(); ++i) {
            if (!columns[i].read(cells[i], record)) {
                error = fmt::format(
                    "Data table {} line {}, column {} ({}): '{}' is not {}; loading "
                    "stopped",
                    tableName, reader.LineNumber(), i, columns[i].name,
                    TableCell::Excerpt(cells[i]), columns[i].expected);
                return false;
            }
        }
        return true;
    }

    // A record's id and its position in `records`, ordered by id.
    struct Entry {
        int32_t id;
        uint32_t position;
        auto operator<=>(const Entry&) const = default;
    };

    std::string_view tableName;
    std::span<const TableColumn<Record>> columns;
    // The records in table order.
    std::vector<Record> records;
    // Every record's id and position, sorted by id.
    std::vector<Entry> index;
};
