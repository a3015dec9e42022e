/*
 * Carries a save into a CloudDocument and back. Capture reads the save and the preference store;
 * Parse turns a document into records without touching either; Apply writes those records to both
 * inside one SaveBatch. Options, slots, their indices, the studio and the friendships travel as
 * JSON passed through CloudText, while numbers, dates and id sets are stored directly. Apply leans
 * on the checks Parse has made, so it is meant for a copy that Parse returned.
 */
#include "cloud/CloudCopy.h"

#include "cloud/CloudText.h"
#include "cloud/CloudVariables.h"
#include "engine/core/Log.h"
#include "engine/services/PrefStore.h"
#include "engine/services/Services.h"
#include "persistence/JsonFields.h"
#include "persistence/SaveBatch.h"
#include "persistence/SaveDataMigration.h"

namespace {

// The owned-item and viewed sets with their keys, in the order a save writes them.
std::vector<std::pair<const char*, const IntSet*>> SetsOf(const SaveData& saveData) {
    // The pointers lead into saveData, so the list is usable only while saveData lives.
    return {{SaveData::CompletedMissionsKey, &saveData.CompletedMissions},
            {SaveData::GradationHairsKey, &saveData.GradationHairs},
            {SaveData::NewObtainedItemsKey, &saveData.NewObtainedItems},
            {SaveData::VariationColorsKey, &saveData.VariationColors},
            {SaveData::PurchasedItemsKey, &saveData.PurchasedItems},
            {SaveData::ViewedBoutiqueItemsKey, &saveData.ViewedBoutiqueItems},
            {SaveData::ViewedItemsKey, &saveData.ViewedItems}};
}

// The main studio's JSON: the selected background slot and the placed characters.
nlohmann::ordered_json MainStudioJson(const SaveData::MainStudio& studio) {
    nlohmann::ordered_json entities = nlohmann::ordered_json::array();
    for (const SaveData::Entity& entity : studio.entities) entities.push_back(entity.ToJson());
    // nlohmann turns a list of pairs that each begin with a string into an object, so this gives
    // an object with two fields, not an array.
    return {{"selectedBackgroundSlotId", studio.selectedBackgroundSlotId},
            {"entities", std::move(entities)}};
}

// The stored form of a record's JSON.
std::string Swapped(const nlohmann::ordered_json& json) {
    return CloudText::Swap(JsonFields::Dump(json));
}

// The JSON of a stored form; discarded when it does not parse.
nlohmann::json Unswapped(const nlohmann::json& value) {
    // The false argument turns exceptions off: bad text gives a discarded value, which is neither
    // an object nor an array, so the callers can refuse it by a type check. The value itself must
    // be a string, or get would throw.
    return nlohmann::json::parse(CloudText::Unswap(value.get<std::string>()), nullptr, false);
}

// Reads the records listed by the index of `indexKey` under `prefix`; false (with `error`)
// when the index or a listed record does not parse.
template <typename Record>
bool ReadSlots(const CloudDocument& document, const char* indexKey, const char* prefix,
               SaveData::SlotIndices& index, std::vector<Record>& records, std::string& error) {
    const nlohmann::json indexJson = Unswapped(document.Value(indexKey));
    // An empty object stands for no slots and is answered here, before SlotIndices::FromJson sees
    // it. The records stay empty and numbering starts at 1.
    if (indexJson.is_object() && indexJson.empty()) {
        index = {};
        index.lastSlotId = 1;
        return true;
    }
    std::optional<SaveData::SlotIndices> parsed = SaveData::SlotIndices::FromJson(indexJson);
    if (!parsed) {
        error = std::string("the variable '") + indexKey + "' does not parse";
        return false;
    }
    index.lastSlotId = std::max(parsed->lastSlotId, 1);
    // The ids are added again one by one as their records are read, so on success the index lists
    // exactly the records returned, in the same order.
    index.indices.clear();
    for (int32_t id : parsed->indices) {
        const std::string key = prefix + std::to_string(id);
        // A listed slot without its variable costs only that slot, whereas a variable that is
        // there but does not parse refuses the whole copy below.
        if (id <= 0 || !document.Has(key)) {
            engine::Log::WarningF("Cloud: '{}' lists slot {} without its variable; it is left out",
                                  indexKey, id);
            continue;
        }
        // The first mention of an id counts: a list of 3, 3, 5 gives the slots 3 and 5.
        if (std::find(index.indices.begin(), index.indices.end(), id) != index.indices.end())
            continue;
        std::optional<Record> record = Record::FromJson(Unswapped(document.Value(key)));
        if (!record) {
            error = "the variable '" + key + "' does not parse";
            return false;
        }
        // The id from the index wins over any id inside the record, because Apply builds the store
        // key from slotId.
        record->slotId = id;
        std::vector<std::string> clamped;
        record->Clamp(clamped);
        // Clamped values are logged and kept; they do not make the copy count as damaged.
        if (!clamped.empty()) SaveDataEntity::LogClamped(key, clamped);
        // Moves the counter past the ids in use. With a stored lastSlotId of 4 and the ids 2 and
        // 5, it stays at 4 after the first and becomes 6 after the second.
        index.lastSlotId = std::max(index.lastSlotId, id + 1);
        index.indices.push_back(id);
        records.push_back(std::move(*record));
    }
    return true;
}

// A whole number of a variable that Parse has checked.
int32_t Int(const CloudDocument& document, const char* key) {
    // A declared variable that is not stored reads as its default, so callers need no Has check.
    // An undeclared key would read as null, and get would throw.
    return document.Value(key).get<int32_t>();
}

}  // namespace

CloudDocument CloudCopy::Capture(const SaveData& saveData) {
    CloudDocument document;
    document.Set(SaveData::LastAttendanceDateKey, saveData.LastAttendanceDate.Ticks());
    // Parse looks this up by the literal "AttendanceSetId", so Key() has to give that same text;
    // the same holds for the index and the three currencies.
    document.Set(saveData.AttendanceSetId.Key(), saveData.AttendanceSetId.Value());
    document.Set(saveData.AttendanceIndex.Key(), saveData.AttendanceIndex.Value());
    document.Set(SaveData::LastFreeRandomBoxDateKey, saveData.LastFreeRandomBoxDate.Ticks());
    document.Set(SaveData::LastStoreFreeCookieDateKey, saveData.LastStoreFreeCookieDate.Ticks());
    // A currency below zero is written as 0, so a value of -5 does not reach the cloud.
    document.Set(saveData.Clover.Key(), std::max(saveData.Clover.Value(), 0));
    document.Set(saveData.Cookie.Key(), std::max(saveData.Cookie.Value(), 0));
    document.Set(saveData.StarTicket.Key(), std::max(saveData.StarTicket.Value(), 0));
    document.Set(SaveData::OptionKey, Swapped(saveData.option.ToJson()));
    document.Set(SaveData::AchievedMissionKey, saveData.AchievedMission);
    for (const auto& [key, set] : SetsOf(saveData)) document.Set(key, set->ToJsonText());

    SaveData::SlotIndices index;
    for (const SaveData::Background& record : saveData.backgrounds) {
        document.Set(SaveData::BackgroundSlotPrefix + std::to_string(record.slotId),
                     Swapped(record.ToJson()));
        // The index is built from the records just written, so each listed id has its variable, as
        // ReadSlots expects when the copy is read.
        index.indices.push_back(record.slotId);
    }
    index.lastSlotId = saveData.lastBackgroundSlotId;
    document.Set(SaveData::BackgroundSlotIndicesKey, Swapped(index.ToJson()));
    // Emptied for reuse; otherwise the background ids would be listed as character slots too.
    index = {};
    for (const SaveData::Character& record : saveData.characters) {
        document.Set(SaveData::CharacterSlotPrefix + std::to_string(record.slotId),
                     Swapped(record.ToJson()));
        index.indices.push_back(record.slotId);
    }
    index.lastSlotId = saveData.lastCharacterSlotId;
    document.Set(SaveData::CharacterSlotIndicesKey, Swapped(index.ToJson()));
    document.Set("MainStudio", Swapped(MainStudioJson(saveData.mainStudio)));

    // Friendships are taken from the preference store, not from saveData, so what counts is what
    // has been stored under their keys. Keys that CloudVariables does not know are passed over,
    // since CloudDocument::Parse would drop them on reading.
    for (const engine::PrefStore::Entry& entry : engine::Services::Get().Prefs().Entries()) {
        if (!entry.key.starts_with(SaveData::NpcFriendshipPrefix) ||
            !CloudVariables::Find(entry.key))
            continue;
        const std::string* text = std::get_if<std::string>(&entry.value);
        // An entry that is not a string goes on as null, and one with broken JSON is discarded. An
        // entry that yields no record is left out without failing the capture.
        const nlohmann::json parsed =
            text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (auto record =
                parsed.is_discarded() ? std::nullopt : SaveData::NpcFriendship::FromJson(parsed))
            document.Set(entry.key, Swapped(record->ToJson()));
    }
    document.Set(CloudVariables::IsSavedKey, true);
    return document;
}

std::optional<CloudCopy> CloudCopy::Parse(const CloudDocument& document, std::string& error) {
    CloudCopy copy;
    // Every variable of the document is of its kind already (CloudDocument::Parse checks).
    copy.lastAttendanceDate =
        LocalDateTime(document.Value(SaveData::LastAttendanceDateKey).get<int64_t>());
    copy.attendanceSetId = Int(document, "AttendanceSetId");
    copy.attendanceIndex = Int(document, "AttendanceIndex");
    copy.lastFreeRandomBoxDate =
        LocalDateTime(document.Value(SaveData::LastFreeRandomBoxDateKey).get<int64_t>());
    copy.lastStoreFreeCookieDate =
        LocalDateTime(document.Value(SaveData::LastStoreFreeCookieDateKey).get<int64_t>());
    copy.clover = Int(document, "Clover");
    copy.cookie = Int(document, "Cookie");
    copy.starTicket = Int(document, "StarTicket");

    const nlohmann::json option = Unswapped(document.Value(SaveData::OptionKey));
    // A discarded value is not an object either, so this one test covers both unparsable text and
    // JSON of the wrong type.
    if (!option.is_object()) {
        error = "the variable 'Option' does not parse";
        return std::nullopt;
    }
    std::vector<std::string> unreadable;
    copy.option = SaveData::Option::FromJson(option, SaveData::Option::WakeValues(), unreadable);
    // An empty object passes the test above and means that no option was stored, so the wake
    // values are taken whole.
    if (option.empty()) copy.option = SaveData::Option::WakeValues();
    if (!unreadable.empty()) {
        error = "the field '" + unreadable.front() + "' of the variable 'Option' does not parse";
        return std::nullopt;
    }
    copy.achievedMission = Int(document, SaveData::AchievedMissionKey);

    // Apply pairs these sets with its targets by position, so this order and the order of its
    // array must be changed together.
    for (const char* key :
         {SaveData::CompletedMissionsKey, SaveData::GradationHairsKey,
          SaveData::NewObtainedItemsKey, SaveData::VariationColorsKey, SaveData::PurchasedItemsKey,
          SaveData::ViewedBoutiqueItemsKey, SaveData::ViewedItemsKey}) {
        const std::string text = document.Value(key).get<std::string>();
        // The parsed set is used only as a check and the text is what is kept. Apply parses that
        // text again and dereferences the result without a test, which relies on this refusal.
        if (!IntSet::FromJsonText(text)) {
            error = std::string("the variable '") + key + "' is not a list of ids";
            return std::nullopt;
        }
        copy.sets.emplace_back(key, text);
    }

    // The second call runs only when the first succeeds, so error names the first damaged
    // variable.
    if (!ReadSlots(document, SaveData::BackgroundSlotIndicesKey, SaveData::BackgroundSlotPrefix,
                   copy.backgroundIndex, copy.backgrounds, error) ||
        !ReadSlots(document, SaveData::CharacterSlotIndicesKey, SaveData::CharacterSlotPrefix,
                   copy.characterIndex, copy.characters, error))
        return std::nullopt;

    const nlohmann::json studio = Unswapped(document.Value("MainStudio"));
    // The selected slot must be readable, but "entities" may be missing, which leaves the studio
    // without placed characters.
    bool studioRead =
        studio.is_object() && JsonFields::ReadInt(studio, "selectedBackgroundSlotId",
                                                  copy.mainStudio.selectedBackgroundSlotId);
    if (studioRead && studio.contains("entities")) {
        studioRead = studio["entities"].is_array();
        // A value that is not an array has already set studioRead to false, so the loop does not
        // start and the refusal below follows.
        for (size_t i = 0; studioRead && i < studio["entities"].size(); ++i) {
            std::optional<SaveData::Entity> entity =
                SaveData::Entity::FromJson(studio["entities"][i]);
            studioRead = entity.has_value();
            if (!entity) break;
            std::vector<std::string> clamped;
            entity->Clamp("MainStudio.entities[" + std::to_string(i) + "].", clamped);
            copy.mainStudio.entities.push_back(std::move(*entity));
        }
    }
    if (!studioRead) {
        error = "the variable 'MainStudio' does not parse";
        return std::nullopt;
    }

    // Friendship keys are open-ended, so they are found by prefix among the stored variables, in
    // key order.
    for (const auto& [key, value] : document.Variables()) {
        if (!key.starts_with(SaveData::NpcFriendshipPrefix)) continue;
        std::optional<SaveData::NpcFriendship> record =
            SaveData::NpcFriendship::FromJson(Unswapped(value));
        if (!record) {
            error = "the variable '" + key + "' does not parse";
            return std::nullopt;
        }
        copy.friendships.push_back(std::move(*record));
    }
    return copy;
}

void CloudCopy::Apply(SaveData& saveData) const {
    engine::PrefStore& prefs = engine::Services::Get().Prefs();
    {
        // The batch lasts until the end of this inner block, so the changes below belong to one
        // flush.
        SaveBatch operation;
        saveData.LastAttendanceDate = lastAttendanceDate;
        // Dates are set twice, in memory and in the store. The store takes them as text, while the
        // cloud document holds ticks.
        prefs.SetString(SaveData::LastAttendanceDateKey, lastAttendanceDate.ToText());
        saveData.AttendanceSetId.SetValue(attendanceSetId);
        saveData.AttendanceIndex.SetValue(attendanceIndex);
        saveData.LastFreeRandomBoxDate = lastFreeRandomBoxDate;
        prefs.SetString(SaveData::LastFreeRandomBoxDateKey, lastFreeRandomBoxDate.ToText());
        saveData.LastStoreFreeCookieDate = lastStoreFreeCookieDate;
        prefs.SetString(SaveData::LastStoreFreeCookieDateKey, lastStoreFreeCookieDate.ToText());
        saveData.Clover.SetValue(clover);
        saveData.Cookie.SetValue(cookie);
        saveData.StarTicket.SetValue(starTicket);
        saveData.option = option;
        saveData.SaveOptions();
        saveData.AchievedMission = achievedMission;
        prefs.SetInt(SaveData::AchievedMissionKey, achievedMission);

        IntSet* targets[] = {&saveData.CompletedMissions, &saveData.GradationHairs,
                             &saveData.NewObtainedItems,  &saveData.VariationColors,
                             &saveData.PurchasedItems,    &saveData.ViewedBoutiqueItems,
                             &saveData.ViewedItems};
        // Position i in sets belongs to position i in targets, so sets must not hold more than the
        // seven entries Parse gives it.
        for (size_t i = 0; i < sets.size(); ++i) {
            *targets[i] = *IntSet::FromJsonText(sets[i].second);
            prefs.SetString(sets[i].first, sets[i].second);
        }

        // Slots go only to the store here; saveData's own lists follow when ReloadSlots runs.
        prefs.SetString(SaveData::BackgroundSlotIndicesKey,
                        JsonFields::Dump(backgroundIndex.ToJson()));
        for (const SaveData::Background& record : backgrounds)
            prefs.SetString(SaveData::BackgroundSlotPrefix + std::to_string(record.slotId),
                            JsonFields::Dump(record.ToJson()));
        prefs.SetString(SaveData::CharacterSlotIndicesKey,
                        JsonFields::Dump(characterIndex.ToJson()));
        for (const SaveData::Character& record : characters)
            prefs.SetString(SaveData::CharacterSlotPrefix + std::to_string(record.slotId),
                            JsonFields::Dump(record.ToJson()));
        for (const SaveData::NpcFriendship& record : friendships)
            saveData.SaveNpcFriendship(record);
        saveData.SaveSelectedBackgroundSlotId(mainStudio.selectedBackgroundSlotId);
        // Must follow the index and slot writes above, and come before the migration, which then
        // works on the copy's slots and not on the earlier ones.
        saveData.ReloadSlots();
        // A copy made by an earlier layout is brought up to date before anything is kept.
        SaveDataMigration::Execute(saveData);
        saveData.StagePlacedObjects(mainStudio.entities);
    }
    // Called after the block has closed the batch, so the placed characters staged above are
    // committed once the keys are flushed.
    saveData.CommitPlacedObjects();
}
