/*
 * Turns the lines of the parts table into PartsData records and answers lookups by id or position
 * from one shared table. The field types in Columns choose how cells are read: the slot accepts a
 * name or a number from 0 to 13, and a flag is true for every integer but 0.
 */
#include "data/PartsData.h"

#include <array>

#include "data/RecordTable.h"
#include "data/TableColumn.h"

namespace {

// The columns of the "PartsData" table in order.
constexpr std::array<TableColumn<PartsData>, 16> Columns = {
    Column<&PartsData::TypeId>("TypeId"),
    Column<&PartsData::IconName>("IconName"),
    Column<&PartsData::ResourceName>("ResourceName"),
    Column<&PartsData::PartType>("PartType"),
    Column<&PartsData::IncludeArms>("IncludeArms"),
    Column<&PartsData::ShopIndex>("ShopIndex"),
    Column<&PartsData::SetId>("SetId"),
    Column<&PartsData::SetIndex>("SetIndex"),
    Column<&PartsData::RequireCookie>("RequireCookie"),
    Column<&PartsData::IsNewItem>("IsNewItem"),
    Column<&PartsData::GradationColor>("GradationColor"),
    Column<&PartsData::IsRandomBox>("IsRandomBox"),
    Column<&PartsData::IsRare>("IsRare"),
    Column<&PartsData::IsUseMultiply>("IsUseMultiply"),
    Column<&PartsData::IsFriendship>("IsFriendship"),
    Column<&PartsData::IsShopPackage>("IsShopPackage")};

// The loaded records.
RecordTable<PartsData, &PartsData::TypeId>& Datas() {
    static RecordTable<PartsData, &PartsData::TypeId> datas("PartsData", Columns);
    return datas;
}

}  // namespace

bool PartsData::LoadData(std::string_view rawData) {
    return Datas().Load(rawData);
}

const PartsData* PartsData::Find(int32_t key) {
    return Datas().Find(key);
}

int PartsData::Size() {
    return Datas().Size();
}

// Positions follow the order of the lines, not the ids, and can change on a reload, so an id is
// the steadier thing to keep.
const PartsData* PartsData::At(int index) {
    return Datas().At(index);
}
