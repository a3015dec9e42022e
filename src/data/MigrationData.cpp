/*
 * Keeps the save-data migration rows in one RecordTable that LoadData, Rows and Size share; until
 * a load succeeds in adding rows it is empty, and Rows then gives an empty vector.
 */
#include "data/MigrationData.h"

#include <array>

#include "data/RecordTable.h"
#include "data/TableColumn.h"

namespace {

// The columns of the "MigrationData" table in order.
constexpr std::array<TableColumn<MigrationData>, 6> Columns = {
    Column<&MigrationData::RowId>("RowId"),
    Column<&MigrationData::FromVersion>("FromVersion"),
    Column<&MigrationData::List>("List"),
    Column<&MigrationData::OldPartsId>("OldPartsId"),
    Column<&MigrationData::NewPartsId>("NewPartsId"),
    Column<&MigrationData::ColorId>("ColorId")};

// The loaded records.
RecordTable<MigrationData, &MigrationData::RowId>& Datas() {
    static RecordTable<MigrationData, &MigrationData::RowId> datas("MigrationData", Columns);
    return datas;
}

}  // namespace

bool MigrationData::LoadData(std::string_view rawData) {
    return Datas().Load(rawData);
}

// Scans the whole table and compares `list` exactly, so "owned" matches nothing. The pointers lead
// into the table's own records and stop being valid at the next LoadData.
std::vector<const MigrationData*> MigrationData::Rows(int32_t fromVersion, std::string_view list) {
    std::vector<const MigrationData*> rows;
    for (int i = 0; i < Datas().Size(); ++i) {
        const MigrationData* row = Datas().At(i);
        if (row->FromVersion == fromVersion && row->List == list) rows.push_back(row);
    }
    return rows;
}

int MigrationData::Size() {
    return Datas().Size();
}
