/*
 * Holds the mission records in one shared table and forwards the static calls to it. Columns ties
 * cells to fields by position, so its order must match the text. Until LoadData has run, Find and
 * At return null and Size is 0.
 */
#include "data/MissionData.h"

#include <array>

#include "data/RecordTable.h"
#include "data/TableColumn.h"

namespace {

// The columns of the "MissionData" table in order.
constexpr std::array<TableColumn<MissionData>, 6> Columns = {
    Column<&MissionData::TypeId>("TypeId"),
    Column<&MissionData::StringType>("StringType"),
    Column<&MissionData::ScriptName>("ScriptName"),
    Column<&MissionData::TextLocaleKey>("TextLocaleKey"),
    Column<&MissionData::Reward>("Reward"),
    Column<&MissionData::IsInApplication>("IsInApplication")};

// The loaded records.
RecordTable<MissionData, &MissionData::TypeId>& Datas() {
    // Built on the first call, so start-up order does not matter; Columns has static storage and
    // outlives the view kept here.
    static RecordTable<MissionData, &MissionData::TypeId> datas("MissionData", Columns);
    return datas;
}

}  // namespace

bool MissionData::LoadData(std::string_view rawData) {
    return Datas().Load(rawData);
}

const MissionData* MissionData::Find(int32_t key) {
    return Datas().Find(key);
}

int MissionData::Size() {
    return Datas().Size();
}

const MissionData* MissionData::At(int index) {
    return Datas().At(index);
}
