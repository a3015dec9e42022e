/*
 * Keeps the background items in a RecordTable keyed by TypeId: the column list ties each table
 * column to a member, LoadData fills the table from text, and Find, Size and At read from it.
 */
#include "data/BackgroundData.h"

#include <array>

#include "data/RecordTable.h"
#include "data/TableColumn.h"

namespace {

// The columns of the "BackgroundData" table in order.
constexpr std::array<TableColumn<BackgroundData>, 8> Columns = {
    Column<&BackgroundData::TypeId>("TypeId"),
    Column<&BackgroundData::IconName>("IconName"),
    Column<&BackgroundData::ResourceName>("ResourceName"),
    Column<&BackgroundData::BackgroundType>("BackgroundType"),
    Column<&BackgroundData::ShopIndex>("ShopIndex"),
    Column<&BackgroundData::RequireCookie>("RequireCookie"),
    Column<&BackgroundData::IsNewItem>("IsNewItem"),
    Column<&BackgroundData::IsShopPackage>("IsShopPackage")};

// The loaded records.
RecordTable<BackgroundData, &BackgroundData::TypeId>& Datas() {
    // One table for the whole program, built on the first call, so LoadData and the lookups work
    // on the same records whichever runs first.
    static RecordTable<BackgroundData, &BackgroundData::TypeId> datas("BackgroundData", Columns);
    return datas;
}

}  // namespace

bool BackgroundData::LoadData(std::string_view rawData) {
    return Datas().Load(rawData);
}

const BackgroundData* BackgroundData::Find(int32_t key) {
    return Datas().Find(key);
}

int BackgroundData::Size() {
    return Datas().Size();
}

const BackgroundData* BackgroundData::At(int index) {
    return Datas().At(index);
}
