// Fuzz target: arbitrary text fed to the loader of every data table.
//
// Besides the sanitizers, it checks what the tables promise after any load, good or bad:
// At walks exactly Size() records, Find of each record's id yields that record, and no
// position outside 0 to Size() - 1 yields one.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/FriendshipData.h"
#include "data/MissionData.h"
#include "data/NpcData.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"

namespace {

// Loads `text` into the table of `Record` and traps when a promise of the table is broken.
template <typename Record, auto IdMember>
void LoadAndCheck(std::string_view text) {
    Record::LoadData(text);
    const int size = Record::Size();
    if (size < 0) __builtin_trap();
    for (int i = 0; i < size; ++i) {
        const Record* record = Record::At(i);
        if (record == nullptr || Record::Find(record->*IdMember) != record) __builtin_trap();
    }
    if (Record::At(-1) != nullptr || Record::At(size) != nullptr) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsole(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LoadAndCheck<PartsData, &PartsData::TypeId>(text);
    LoadAndCheck<ColorVariationData, &ColorVariationData::ColorVariationId>(text);
    LoadAndCheck<BackgroundData, &BackgroundData::TypeId>(text);
    LoadAndCheck<NpcData, &NpcData::TypeId>(text);
    LoadAndCheck<FriendshipData, &FriendshipData::TypeId>(text);
    LoadAndCheck<MissionData, &MissionData::TypeId>(text);
    engine::Log::Clear();
    return 0;
}
