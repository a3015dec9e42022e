#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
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
        positions = {};
        // One record per line at most: room for all of them up front, so that neither the
        // records nor the index grow (and move or rehash) while loading.
        const auto lines =
            static_cast<size_t>(std::count(rawData.begin(), rawData.end(), '\n')) + 1;
        records.reserve(lines);
        positions.reserve(lines);
        TableReader reader(rawData);
        while (reader.Next()) {
            Record record;
            if (!Read(reader, record)) return false;
            const int32_t id = record.*IdMember;
            if (!positions.try_emplace(id, records.size()).second) {
                engine::Log::ErrorF(
                    "Data table {} line {}, column 0 ({}): id {} repeats an earlier "
                    "line; loading stopped",
                    tableName, reader.LineNumber(), columns[0].name, id);
                return false;
            }
            records.push_back(std::move(record));
        }
        return true;
    }

    // The record whose id is `key`, or null.
    const Record* Find(int32_t key) const {
        const auto it = positions.find(key);
        return it == positions.end() ? nullptr : &records[it->second];
    }

    // Number of records.
    int Size() const { return static_cast<int>(records.size()); }

    // The record at position `index` in table order, or null outside 0 to Size() - 1.
    const Record* At(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= records.size()) return nullptr;
        return &records[static_cast<size_t>(index)];
    }

  private:
    // Fills `record` from the reader's current line; logs and returns false at a data error.
    bool Read(const TableReader& reader, Record& record) const {
        const auto& cells = reader.Cells();
        if (cells.size() < columns.size()) {
            const size_t missing = cells.size();
            engine::Log::ErrorF(
                "Data table {} line {}, column {} ({}): missing, the line has {} of "
                "{} cells; loading stopped",
                tableName, reader.LineNumber(), missing, columns[missing].name, cells.size(),
                columns.size());
            return false;
        }
        for (size_t i = 0; i < columns.size(); ++i) {
            if (!columns[i].read(cells[i], record)) {
                engine::Log::ErrorF(
                    "Data table {} line {}, column {} ({}): '{}' is not {}; loading "
                    "stopped",
                    tableName, reader.LineNumber(), i, columns[i].name,
                    TableCell::Excerpt(cells[i]), columns[i].expected);
                return false;
            }
        }
        return true;
    }

    std::string_view tableName;
    std::span<const TableColumn<Record>> columns;
    // The records in table order.
    std::vector<Record> records;
    // Position in `records` by id.
    std::unordered_map<int32_t, size_t> positions;
};
