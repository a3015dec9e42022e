/*
 * Keeps the spoken lines of the friendship story in a RecordTable keyed by TypeId, which LoadData
 * fills from text through the column list and Find, Size and At then read.
 */
#include "data/FriendshipData.h"

#include <array>

#include "data/RecordTable.h"
#include "data/TableColumn.h"

namespace {

// The columns of the "FriendshipData" table in order.
constexpr std::array<TableColumn<FriendshipData>, 7> Columns = {
    Column<&FriendshipData::TypeId>("TypeId"),
    Column<&FriendshipData::TextLocaleKey>("TextLocaleKey"),
    Column<&FriendshipData::BrowTypeId>("BrowTypeId"),
    Column<&FriendshipData::EyeTypeId>("EyeTypeId"),
    Column<&FriendshipData::MouthTypeId1>("MouthTypeId1"),
    Column<&FriendshipData::MouthTypeId2>("MouthTypeId2"),
    Column<&FriendshipData::IsEyeBlink>("IsEyeBlink")};

// The loaded records.
RecordTable<FriendshipData, &FriendshipData::TypeId>& Datas() {
    // Created on first use and kept until the program ends; the methods below reach the records
    // only through this function, so they share one table.
    static RecordTable<FriendshipData, &FriendshipData::TypeId> datas("FriendshipData", Columns);
    return datas;
}

}  // namespace

bool FriendshipData::LoadData(std::string_view rawData) {
    return Datas().Load(rawData);
}

const FriendshipData* FriendshipData::Find(int32_t key) {
    return Datas().Find(key);
}

int FriendshipData::Size() {
    return Datas().Size();
}

const FriendshipData* FriendshipData::At(int index) {
    return Datas().At(index);
}
