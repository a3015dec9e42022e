/*
 * Keeps the colour variations in a RecordTable keyed by their id, with a second index that groups
 * them by part. LoadData fills the table and then rebuilds the index from it, so the two agree
 * after each load. Find, Size and At read the table, while ForPart reads only the index.
 */
#include "data/ColorVariationData.h"

#include <array>
#include <unordered_map>
#include <vector>

#include "data/RecordTable.h"
#include "data/TableColumn.h"

namespace {

// The columns of the "ColorVariationData" table in order.
constexpr std::array<TableColumn<ColorVariationData>, 11> Columns = {
    Column<&ColorVariationData::ColorVariationId>("ColorVariationId"),
    Column<&ColorVariationData::PartTypeId>("PartTypeId"),
    Column<&ColorVariationData::ResourceName>("ResourceName"),
    Column<&ColorVariationData::VariationIndex>("VariationIndex"),
    Column<&ColorVariationData::Color1>("Color1"),
    Column<&ColorVariationData::Color2>("Color2"),
    Column<&ColorVariationData::Color3>("Color3"),
    Column<&ColorVariationData::Color4>("Color4"),
    Column<&ColorVariationData::Color5>("Color5"),
    Column<&ColorVariationData::Color6>("Color6"),
    Column<&ColorVariationData::IsRandomBox>("IsRandomBox")};

// The loaded records.
RecordTable<ColorVariationData, &ColorVariationData::ColorVariationId>& Datas() {
    static RecordTable<ColorVariationData, &ColorVariationData::ColorVariationId> datas(
        "ColorVariationData", Columns);
    return datas;
}

// The loaded records grouped by the part they recolour, in table order.
std::unordered_map<int32_t, std::vector<const ColorVariationData*>>& ByPart() {
    static std::unordered_map<int32_t, std::vector<const ColorVariationData*>> byPart;
    return byPart;
}

}  // namespace

bool ColorVariationData::LoadData(std::string_view rawData) {
    const bool loaded = Datas().Load(rawData);
    // Rebuilt even when loading stopped at an error: the old pointers are no longer valid, and the
    // records read before the error still need indexing.
    ByPart().clear();
    for (int i = 0; i < Size(); ++i) {
        const ColorVariationData* record = At(i);
        // Stores pointers into the table, not copies. If records 0 and 2 recolour part 7, the list
        // for 7 holds those two in that order.
        ByPart()[record->PartTypeId].push_back(record);
    }
    return loaded;
}

const std::vector<const ColorVariationData*>& ColorVariationData::ForPart(int32_t partTypeId) {
    // Static because the method returns a reference, which must outlive the call.
    static const std::vector<const ColorVariationData*> none;
    auto it = ByPart().find(partTypeId);
    return it == ByPart().end() ? none : it->second;
}

const ColorVariationData* ColorVariationData::Find(int32_t key) {
    return Datas().Find(key);
}

int ColorVariationData::Size() {
    return Datas().Size();
}

const ColorVariationData* ColorVariationData::At(int index) {
    return Datas().At(index);
}
