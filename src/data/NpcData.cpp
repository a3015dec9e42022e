/*
 * Keeps the NPC records in one shared table, which LoadData fills and the lookups read. A line
 * needs at least eight cells, matched to fields by position; the colour columns are read as text,
 * so their hexadecimal form is not checked here.
 */
#include "data/NpcData.h"

#include <array>

#include "data/RecordTable.h"
#include "data/TableColumn.h"

namespace {

// The columns of the "NpcData" table in order.
constexpr std::array<TableColumn<NpcData>, 8> Columns = {
    Column<&NpcData::TypeId>("TypeId"),
    Column<&NpcData::NameLocaleKey>("NameLocaleKey"),
    Column<&NpcData::CloseEyeId>("CloseEyeId"),
    Column<&NpcData::BodyColor>("BodyColor"),
    Column<&NpcData::HairMainColor>("HairMainColor"),
    Column<&NpcData::HairSubColor>("HairSubColor"),
    Column<&NpcData::RewardIconNamePrefix>("RewardIconNamePrefix"),
    Column<&NpcData::RewardPartsId>("RewardPartsId")};

// The loaded records.
RecordTable<NpcData, &NpcData::TypeId>& Datas() {
    static RecordTable<NpcData, &NpcData::TypeId> datas("NpcData", Columns);
    return datas;
}

}  // namespace

// Load empties the table before it parses, so a failed reload does not bring the former records
// back.
bool NpcData::LoadData(std::string_view rawData) {
    return Datas().Load(rawData);
}

const NpcData* NpcData::Find(int32_t key) {
    return Datas().Find(key);
}

int NpcData::Size() {
    return Datas().Size();
}

const NpcData* NpcData::At(int index) {
    return Datas().At(index);
}
