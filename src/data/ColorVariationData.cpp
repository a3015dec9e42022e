#include "data/ColorVariationData.h"

#include <array>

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

}  // namespace

bool ColorVariationData::LoadData(std::string_view rawData) {
    return Datas().Load(rawData);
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
