#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/PrefStore.h"
#include "engine/services/Services.h"
#include "persistence/JsonFields.h"
#include "persistence/SaveDataEntity.h"
#include "persistence/SaveDataSlotIndices.h"

// The records of one slot kind (characters or backgrounds) in the preference store: a record per
// slot under the kind's prefix plus its slot id, and an index record listing the slot ids in list
// order with the next id to give out. Works on the owner's list and counter. Slot ids are never
// given out twice. A record that is stored but does not parse is left out of the list and its
// key is never touched; its id keeps its place in the index so that it is not lost from it
// either, and a record mended later comes back where it stood.
template <typename Record>
class SlotRecords {
  public:
    // The records of `list` under `prefix` + slot id, indexed under `indicesKey`; `lastSlotId`
    // is the next slot id to give out.
    SlotRecords(std::vector<Record>& list, int32_t& lastSlotId, const char* prefix,
                const char* indicesKey)
        : list(list), lastSlotId(lastSlotId), prefix(prefix), indicesKey(indicesKey) {}

    // A list of records walked newest first (from its end to its start).
    class NewestFirst {
      public:
        explicit NewestFirst(const std::vector<Record>& list) : list(list) {}
        auto begin() const { return list.rbegin(); }
        auto end() const { return list.rend(); }
        size_t size() const { return list.size(); }
        bool empty() const { return list.empty(); }

      private:
        const std::vector<Record>& list;
    };

    // The store key of the record of `slotId`.
    std::string Key(int32_t slotId) const { return prefix + std::to_string(slotId); }

    // The record stored for `slotId`; none when absent, and none with a warning when it does not
    // parse.
    std::optional<Record> Read(int32_t slotId) const {
        bool damaged = false;
        return Read(slotId, damaged);
    }

    // Stores `record`: one with a slot id replaces the list entry of that id in its place (or
    // takes the place its id holds in the index, or is appended), one without gets the next id,
    // is passed to `named` and appended. Writes the record and the index, flushes, and returns
    // the record with its id.
    template <typename Named>
    Record Save(Record record, Named named) {
        if (record.slotId != 0) {
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const Record& r) { return r.slotId == record.slotId; });
            if (it != list.end())
                *it = record;
            else
                list.insert(PlaceOf(record.slotId), record);
            std::erase(unreadable, record.slotId);
            if (record.slotId < std::numeric_limits<int32_t>::max())
                lastSlotId = std::max(lastSlotId, record.slotId + 1);
        } else {
            if (lastSlotId == std::numeric_limits<int32_t>::max()) {
                engine::Log::ErrorF("SaveData: no slot id is left under '{}'; not saved", prefix);
                return record;
            }
            // A record stored under an id that no index lists is never written over.
            while (lastSlotId < std::numeric_limits<int32_t>::max() &&
                   Prefs().HasKey(Key(lastSlotId)))
                ++lastSlotId;
            record.slotId = lastSlotId++;
            named(record);
            list.push_back(record);
        }
        Prefs().SetString(Key(record.slotId), JsonFields::Dump(record.ToJson()));
        SaveIndices();
        return record;
    }

    // Removes every entry of `slotId` and its key, then writes the index and flushes.
    void Remove(int32_t slotId) {
        std::erase_if(list, [&](const Record& r) { return r.slotId == slotId; });
        std::erase(unreadable, slotId);
        std::erase(order, slotId);
        Prefs().DeleteKey(Key(slotId));
        SaveIndices();
    }

    // Writes the index record and flushes: the ids in the order the index gave them, records
    // that did not parse in their places, then the ids listed since, in list order.
    void SaveIndices() {
        SaveDataSlotIndices index;
        index.lastSlotId = lastSlotId;
        std::unordered_set<int32_t> kept(unreadable.begin(), unreadable.end());
        for (const Record& r : list) kept.insert(r.slotId);
        std::unordered_set<int32_t> written;
        for (int32_t id : order)
            if (kept.count(id) && written.insert(id).second) index.indices.push_back(id);
        for (const Record& r : list)
            if (written.insert(r.slotId).second) index.indices.push_back(r.slotId);
        order = index.indices;
        Prefs().SetString(indicesKey, JsonFields::Dump(index.ToJson()));
        Prefs().Flush();
    }

    // Fills the list from the index record. A damaged index is rebuilt from the records found
    // under the prefix, in slot id order, so that no id in use is given out again.
    void Load() {
        list.clear();
        unreadable.clear();
        order.clear();
        auto stored = Prefs().Get(indicesKey);
        if (!stored) return;
        std::vector<int32_t> ids;
        std::optional<SaveDataSlotIndices> index;
        if (const std::string* text = std::get_if<std::string>(&*stored)) {
            const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
            if (!parsed.is_discarded()) index = SaveDataSlotIndices::FromJson(parsed);
        }
        if (index) {
            lastSlotId = index->lastSlotId;
            ids = std::move(index->indices);
        } else {
            ids = StoredIds();
            engine::Log::WarningF(
                "SaveData: the stored value of '{}' does not parse; {} slot(s) found under '{}' "
                "are listed instead",
                indicesKey, ids.size(), prefix);
        }
        std::unordered_set<int32_t> seen;
        for (int32_t id : ids) {
            if (id <= 0 || !seen.insert(id).second) continue;
            if (id < std::numeric_limits<int32_t>::max()) lastSlotId = std::max(lastSlotId, id + 1);
            bool damaged = false;
            if (std::optional<Record> record = Read(id, damaged)) {
                record->slotId = id;
                list.push_back(std::move(*record));
                order.push_back(id);
            } else if (damaged) {
                unreadable.push_back(id);
                order.push_back(id);
            }
        }
        lastSlotId = std::max(lastSlotId, 1);
    }

  private:
    static engine::PrefStore& Prefs() { return engine::Services::Get().Prefs(); }

    // Where a record of `slotId` that is not listed goes in the list: before the first listed
    // record that follows it in the index, or at the end.
    typename std::vector<Record>::iterator PlaceOf(int32_t slotId) {
        auto at = std::find(order.begin(), order.end(), slotId);
        if (at == order.end()) return list.end();
        const std::unordered_set<int32_t> after(at + 1, order.end());
        return std::find_if(list.begin(), list.end(),
                            [&](const Record& r) { return after.count(r.slotId) > 0; });
    }

    std::optional<Record> Read(int32_t slotId, bool& damaged) const {
        const std::string key = Key(slotId);
        auto stored = Prefs().Get(key);
        damaged = false;
        if (!stored) return std::nullopt;
        std::optional<Record> record;
        if (const std::string* text = std::get_if<std::string>(&*stored)) {
            const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
            if (!parsed.is_discarded()) record = Record::FromJson(parsed);
        }
        if (record) {
            std::vector<std::string> clamped;
            record->Clamp(clamped);
            if (!clamped.empty()) SaveDataEntity::LogClamped(key, clamped);
        } else {
            damaged = true;
            engine::Log::WarningF(
                "SaveData: the stored value of '{}' does not parse; it is left out and kept as "
                "it is",
                key);
        }
        return record;
    }

    // The slot ids of the keys under the prefix, ascending.
    std::vector<int32_t> StoredIds() const {
        std::vector<int32_t> ids;
        const std::string_view start(prefix);
        for (const auto& entry : Prefs().Entries()) {
            std::string_view key = entry.key;
            if (!key.starts_with(start)) continue;
            key.remove_prefix(start.size());
            int32_t id = 0;
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
            if (ec == std::errc() && end == key.data() + key.size() && id > 0 &&
                key == std::to_string(id))
                ids.push_back(id);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    std::vector<Record>& list;
    int32_t& lastSlotId;
    const char* prefix;
    const char* indicesKey;
    // Ids of listed records that are stored but do not parse.
    std::vector<int32_t> unreadable;
    // The ids of the index in its order, as last loaded or written.
    std::vector<int32_t> order;
};
