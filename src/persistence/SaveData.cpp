/*
 * Keeps the user's progress in memory and mirrors it in the preference store, with the placed
 * characters in a file of their own. Awake resets the sets and options; Load then fills the
 * fields, runs the migration and reads the placed characters. A change updates the field and
 * writes its key, then flushes or leaves that to the caller or a SaveBatch. Placed characters go
 * straight to the writer's thread, or first to a staged key that CommitPlacedObjects moves into
 * the file. The Read helpers turn absent or unparsable values into none, so the field keeps what
 * it had.
 */
#include "persistence/SaveData.h"

#include <algorithm>
#include <ctime>

#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/services/Services.h"
#include "persistence/JsonFields.h"
#include "persistence/PlacedObjectsFile.h"
#include "persistence/SaveBatch.h"
#include "persistence/SaveDataMigration.h"
#include "persistence/SaveEvents.h"

MIMBREL_REGISTER_COMPONENT(SaveData)

engine::PrefStore& SaveData::Prefs() {
    return engine::Services::Get().Prefs();
}

void SaveData::Awake() {
    Singleton<SaveData>::Awake();
    CompletedMissions.Clear();
    GradationHairs.Clear();
    NewObtainedItems.Clear();
    PurchasedItems.Clear();
    VariationColors.Clear();
    ViewedBoutiqueItems.Clear();
    ViewedItems.Clear();
    option = Option::WakeValues();
    // Goes out last, when the sets are already empty and the options reset.
    SaveEvents::Awoken.Publish({});
}

void SaveData::Load() {
    engine::Log::Info("Load SaveData...");
    // A damaged date counts as never set, but the attendance progress stored beside it is kept.
    if (auto date = ReadDate(LastAttendanceDateKey)) LastAttendanceDate = *date;
    if (auto date = ReadDate(LastFreeRandomBoxDateKey)) LastFreeRandomBoxDate = *date;
    if (auto date = ReadDate(LastStoreFreeCookieDateKey)) LastStoreFreeCookieDate = *date;

    for (StoredInt* value : storedInts) {
        const char* requiredKey = value->RequiredKey();
        const bool read = !requiredKey || Prefs().HasKey(requiredKey);
        // An integer whose required key is absent is bound with none, even if its own key holds a
        // number: a stored "AttendanceIndex" of 5 is passed over when "LastAttendanceDate" is
        // missing.
        value->Bind(read ? ReadInt(value->Key()) : std::nullopt);
    }
    cookieReportSubscription = Cookie.Subscribe([this](int32_t) { isCookieValueDirty = true; });

    if (!optionLoaded) LoadOptions();
    if (auto v = ReadInt(AchievedMissionKey)) AchievedMission = *v;

    ReadSet(CompletedMissionsKey, CompletedMissions);
    ReadSet(GradationHairsKey, GradationHairs);
    ReadSet(NewObtainedItemsKey, NewObtainedItems);
    ReadSet(VariationColorsKey, VariationColors);
    ReadSet(PurchasedItemsKey, PurchasedItems);
    ReadSet(ViewedBoutiqueItemsKey, ViewedBoutiqueItems);
    ReadSet(ViewedItemsKey, ViewedItems);

    backgroundSlots.Load();
    characterSlots.Load();
    LoadMainStudio();
    // Runs after the sets, slots and studio background are read, because the migration is handed
    // this object and works from its loaded state.
    SaveDataMigration::Execute(*this);
    // Characters still staged from an interrupted run must reach the file before it is read on the
    // next line, or the older placement would be loaded.
    CommitPlacedObjects();
    LoadPlacedObjects();

    engine::Log::Info("Load SaveData Completed!");
}

void SaveData::LoadOptions() {
    // Set before the read, so that absent or unparsable options also count as loaded and Load does
    // not try, or warn, a second time.
    optionLoaded = true;
    auto text = ReadText(OptionKey);
    if (!text || *text == "{}") return;
    // With exceptions turned off, broken text gives a discarded value, which is not an object
    // either, so the one test below covers both broken text and JSON of another kind.
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        WarnUnparsable(OptionKey);
        return;
    }
    std::vector<std::string> unreadable;
    option = Option::FromJson(parsed, option, unreadable);
    for (const std::string& field : unreadable)
        engine::Log::WarningF(
            "SaveData: field '{}' of '{}' does not parse; it keeps its initial value", field,
            OptionKey);
}

void SaveData::Update() {
    if (!isCookieValueDirty) return;
    // One event covers all balance changes since the last frame: going from 300 to 250 and then to
    // 270 reports only 270.
    isCookieValueDirty = false;
    SendAnalyticsEvent("change_virtual_currency", "current_value", std::to_string(Cookie.Value()));
}

void SaveData::SendAnalyticsEvent(std::string_view name, std::string_view parameter,
                                  std::string_view value) {
    AnalyticsEvents.OnNext({std::string(name), std::string(parameter), std::string(value)});
}

void SaveData::SaveLastAttendanceDate() {
    LastAttendanceDate = LocalDateTime::Now();
    WriteDate(LastAttendanceDateKey, LastAttendanceDate);
    Prefs().Flush();
}

void SaveData::SaveLastFreeRandomBoxDate() {
    LastFreeRandomBoxDate = LocalDateTime::Now();
    WriteDate(LastFreeRandomBoxDateKey, LastFreeRandomBoxDate);
    Prefs().Flush();
}

void SaveData::SaveLastStoreFreeCookieDate() {
    LastStoreFreeCookieDate = LocalDateTime::Now();
    WriteDate(LastStoreFreeCookieDateKey, LastStoreFreeCookieDate);
    Prefs().Flush();
}

void SaveData::SaveOptions() {
    Prefs().SetString(OptionKey, JsonFields::Dump(option.ToJson()));
    Prefs().Flush();
}

// Writes the key without a flush, so the caller can put further writes into the same flush, as
// ObtainVariationColor does.
void SaveData::ObtainItem(int32_t id) {
    NewObtainedItems.Add(id);
    WriteSet(NewObtainedItemsKey, NewObtainedItems);
    NewObtainedItemSubject.OnNext(true);
}

bool SaveData::ObtainVariationColor(int32_t colorVariationId, int32_t partsTypeId) {
    if (VariationColors.Contains(colorVariationId)) return false;
    VariationColors.Add(colorVariationId);
    WriteSet(VariationColorsKey, VariationColors);
    ObtainItem(colorVariationId);
    Prefs().Flush();
    // The part comes along with the colour, so `false` keeps it from being reported as a purchase.
    // PurchaseItem does its own flush, after the one for the colour.
    if (!PurchasedItems.Contains(partsTypeId)) PurchaseItem(partsTypeId, false);
    return true;
}

bool SaveData::ObtainGradationHair(int32_t partsTypeId) {
    if (GradationHairs.Contains(partsTypeId)) return false;
    GradationHairs.Add(partsTypeId);
    WriteSet(GradationHairsKey, GradationHairs);
    ObtainItem(partsTypeId);
    for (Character& character : characters) {
        bool wears = false;
        for (int32_t id : character.partIds) wears = wears || id == partsTypeId;
        if (!wears) continue;
        // A character already wearing the part starts with both hair colours equal, so the
        // gradient shows a single colour until the user picks another.
        character.subHairColor = character.hairColor;
        WriteCharacterRecord(character);
    }
    // Sent once after the loop, when the records are already updated, and also when no character
    // wore the part.
    SaveEvents::SlotListChanged.Publish({SlotKind::Character, 0});
    return true;
}

void SaveData::WriteCharacterRecord(const Character& character) {
    Prefs().SetString(std::string(CharacterSlotPrefix) + std::to_string(character.slotId),
                      JsonFields::Dump(character.ToJson()));
}

void SaveData::WriteOwnedSets(bool onlyWhenMissing) {
    // Each key is tested on its own: if the store holds only the purchased items, just the colour
    // variations are written.
    if (!onlyWhenMissing || !Prefs().HasKey(PurchasedItemsKey))
        WriteSet(PurchasedItemsKey, PurchasedItems);
    if (!onlyWhenMissing || !Prefs().HasKey(VariationColorsKey))
        WriteSet(VariationColorsKey, VariationColors);
}

void SaveData::PurchaseItem(int32_t itemTypeId, bool isWriteLog) {
    PurchasedItems.Add(itemTypeId);
    WriteSet(PurchasedItemsKey, PurchasedItems);
    Prefs().Flush();
    if (isWriteLog) SendAnalyticsEvent("purchase_item", "item_id", std::to_string(itemTypeId));
}

bool SaveData::IsGradaitionColor(const PartsData& partsData) const {
    if (partsData.PartType != PartType::HairFront && partsData.PartType != PartType::HairBack)
        return false;
    // One reason is enough. A front hair with no shop index, no set and no gradient flag of its
    // own qualifies only through GradationHairs, which ObtainGradationHair fills.
    return partsData.ShopIndex > 0 || partsData.SetId > 0 || partsData.GradationColor ||
           GradationHairs.Contains(partsData.TypeId);
}

bool SaveData::ViewedItem(int32_t itemTypeId) {
    // A repeated view stops here, so it costs no write or flush and subscribers hear of each item
    // once.
    if (ViewedItems.Contains(itemTypeId)) return false;
    ViewedItems.Add(itemTypeId);
    WriteSet(ViewedItemsKey, ViewedItems);
    Prefs().Flush();
    ViewedItemSubject.OnNext(itemTypeId);
    return true;
}

bool SaveData::ViewedBoutiqueItem(int32_t shopIndex) {
    if (ViewedBoutiqueItems.Contains(shopIndex)) return false;
    ViewedBoutiqueItems.Add(shopIndex);
    WriteSet(ViewedBoutiqueItemsKey, ViewedBoutiqueItems);
    Prefs().Flush();
    ViewedBoutiqueItemSubject.OnNext(shopIndex);
    return true;
}

bool SaveData::ViewedNewObtainedItem(int32_t itemTypeId) {
    bool removed = false;
    // Walks a copy, because the loop removes members from the set itself.
    const std::vector<int32_t> walk = NewObtainedItems.Members();
    for (int32_t key : walk) {
        if (const BackgroundData* background = BackgroundData::Find(key)) {
            // The key of a background is compared through the background's TypeId, and a match
            // ends the search.
            if (background->TypeId == itemTypeId) {
                NewObtainedItems.Remove(key);
                removed = true;
                break;
            }
        } else if (key > GameConst::ColorVariationItemIndexStart) {
            // A key above the start of the colour variations stands for a variation, so it is
            // compared by the part it recolours and not by its own id.
            const ColorVariationData* variation = ColorVariationData::Find(key);
            if (variation && variation->PartTypeId == itemTypeId) {
                NewObtainedItems.Remove(key);
                // There is no break here: several variations can recolour the same part, and the
                // walk goes on looking for their marks.
                removed = true;
            }
        } else if (key == itemTypeId) {
            NewObtainedItems.Remove(key);
            removed = true;
            break;
        }
    }
    // Without a match the set is unchanged, so nothing is written or announced.
    if (!removed) return false;
    WriteSet(NewObtainedItemsKey, NewObtainedItems);
    Prefs().Flush();
    NewObtainedItemSubject.OnNext(false);
    return true;
}

void SaveData::MissionAchieved(int32_t missionTypeId) {
    AchievedMission = missionTypeId;
    Prefs().SetInt(AchievedMissionKey, AchievedMission);
    Prefs().Flush();
}

void SaveData::MissionCompleted(int32_t missionTypeId, int32_t rewardValue) {
    // Lives until the end of the method, so the mission and the balance share one flush. The
    // reward is added without looking in CompletedMissions; the caller must know that the mission
    // is still unpaid.
    SaveBatch operation;
    CompletedMissions.Add(missionTypeId);
    WriteSet(CompletedMissionsKey, CompletedMissions);
    Cookie.SetValue(Cookie.Value() + rewardValue);
}

SaveData::Character SaveData::SaveCharacterSlot(Character characterData) {
    return characterSlots.Save(std::move(characterData), [](Character& created) {
        // Needs the slot id to be given already: the record in slot 7 is named "Character_7", the
        // same text as its store key.
        created.name = CharacterSlotPrefix + std::to_string(created.slotId);
        created.description = "Memo";
    });
}

SaveData::Background SaveData::SaveBackgroundSlot(Background backgroundData) {
    return backgroundSlots.Save(std::move(backgroundData), [](Background&) {});
}

void SaveData::RemoveCharacterSlot(int32_t slotId) {
    characterSlots.Remove(slotId);
}

void SaveData::RemoveBackgroundSlot(int32_t slotId) {
    backgroundSlots.Remove(slotId);
}

void SaveData::SaveCharacterSlots() {
    characterSlots.SaveIndices();
}

void SaveData::SaveBackgroundSlots() {
    backgroundSlots.SaveIndices();
}

std::optional<SaveData::Background> SaveData::GetBackgroundSaveData(int32_t slotId) const {
    return backgroundSlots.Read(slotId);
}

void SaveData::SaveSelectedBackgroundSlotId(int32_t slotId) {
    // The record that StudioBackground() returns is not touched here; only LoadMainStudio replaces
    // it.
    mainStudio.selectedBackgroundSlotId = slotId;
    Prefs().SetInt(SelectedBackgroundSlotIdKey, slotId);
    Prefs().Flush();
}

std::filesystem::path SaveData::PlacedObjectsPath() {
    return engine::Services::Get().folders.DataDir() / PlacedObjectsFile::FileName;
}

void SaveData::SavePlacedObjects(const std::vector<Entity>& entities) {
    // The session shows the new placement even when the file is left alone below.
    mainStudio.entities = entities;
    if (!Prefs().IsPersistent() && !Prefs().IsReadOnly()) {
        // The session runs on an empty stand-in for the store: what it shows must not replace
        // the placed characters of the saved data.
        engine::Log::WarningF("SaveData: the preference store is not open; {} is left as it is",
                              PlacedObjectsFile::FileName);
        return;
    }
    placedObjectsWriter.Write(PlacedObjectsPath(), entities);
}

bool SaveData::WaitForPlacedObjects() {
    return placedObjectsWriter.Wait();
}

void SaveData::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) WaitForPlacedObjects();
}

void SaveData::OnApplicationQuit() {
    Singleton<SaveData>::OnApplicationQuit();
    WaitForPlacedObjects();
}

void SaveData::OnDestroy() {
    WaitForPlacedObjects();
    Singleton<SaveData>::OnDestroy();
}

void SaveData::StagePlacedObjects(const std::vector<Entity>& entities) {
    mainStudio.entities = entities;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Entity& entity : entities) list.push_back(entity.ToJson());
    Prefs().SetString(PendingPlacedObjectsKey, JsonFields::Dump(list));
    // Inside a SaveBatch this flush is held back, which keeps the staged list together with the
    // writes around it.
    Prefs().Flush();
}

void SaveData::CommitPlacedObjects() {
    auto text = ReadText(PendingPlacedObjectsKey);
    if (!text) return;
    const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    std::vector<Entity> entities;
    bool read = parsed.is_array();
    // The first entry that does not parse ends the loop and rejects the whole list: with three
    // entries and a bad second one, the file is not replaced by the first alone.
    for (size_t i = 0; read && i < parsed.size(); ++i) {
        std::optional<Entity> entity = Entity::FromJson(parsed[i]);
        read = entity.has_value();
        if (entity) entities.push_back(std::move(*entity));
    }
    if (!read) {
        // An unreadable list is dropped after the warning, since another attempt would fail in the
        // same way.
        WarnUnparsable(PendingPlacedObjectsKey);
    } else {
        SavePlacedObjects(entities);
        // After a failed write the staged key stays in the store, and the next Load tries again.
        if (!WaitForPlacedObjects()) return;
    }
    // For a list that was read, the key goes only after the file write has ended. A crash in
    // between leaves both, and the next Load writes the same list once more, with the same result.
    Prefs().DeleteKey(PendingPlacedObjectsKey);
    Prefs().Flush();
}

// The placed characters are not read again, since they come from their own file and not from the
// slot keys.
void SaveData::ReloadSlots() {
    backgroundSlots.Load();
    characterSlots.Load();
    LoadMainStudio();
}

void SaveData::SaveNpcFriendship(const NpcFriendship& npcFriendshipData) {
    Prefs().SetString(NpcFriendshipPrefix + std::to_string(npcFriendshipData.npcId),
                      JsonFields::Dump(npcFriendshipData.ToJson()));
    Prefs().Flush();
}

SaveData::NpcFriendship SaveData::GetNpcFriendshipData(int32_t npcId) const {
    const std::string key = NpcFriendshipPrefix + std::to_string(npcId);
    if (auto text = ReadText(key.c_str())) {
        const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
        std::optional<NpcFriendship> read;
        if (!parsed.is_discarded()) read = NpcFriendship::FromJson(parsed);
        if (read && (read->level < 1 || read->exp < 0)) {
            // Damage or a merge: the level and experience index tables from level 1, exp 0.
            engine::Log::WarningF(
                "SaveData: '{}' holds level {} and experience {}; read as at "
                "least level 1 with no negative experience",
                key, read->level, read->exp);
            // Each value is raised on its own: level 0 with experience 30 becomes level 1 with
            // experience 30. The stored text stays as it was until SaveNpcFriendship writes it.
            read->level = std::max(read->level, 1);
            read->exp = std::max(read->exp, 0);
        }
        if (read) return *read;
        WarnUnparsable(key.c_str());
    }
    NpcFriendship fresh;
    // The initial record does not know whose it is; the id lets the caller pass it to
    // SaveNpcFriendship and reach the right key.
    fresh.npcId = npcId;
    return fresh;
}

void SaveData::LoadMainStudio() {
    // Cleared first, so that a reload without a selected slot does not keep the previous
    // background.
    studioBackground.reset();
    if (auto id = ReadInt(SelectedBackgroundSlotIdKey)) {
        mainStudio.selectedBackgroundSlotId = *id;
        studioBackground = GetBackgroundSaveData(*id);
    }
}

void SaveData::LoadPlacedObjects() {
    // A write still under way would replace the file after the read and leave memory with the
    // older state.
    WaitForPlacedObjects();
    const std::filesystem::path path = PlacedObjectsPath();
    std::string reason;
    switch (PlacedObjectsFile::Read(path, mainStudio.entities, reason)) {
        case PlacedObjectsFile::ReadResult::Absent:
            // Read has left the list empty, so the studio simply starts without characters.
            return;
        case PlacedObjectsFile::ReadResult::Read: {
            std::vector<std::string> clamped;
            for (size_t i = 0; i < mainStudio.entities.size(); ++i)
                mainStudio.entities[i].Clamp("[" + std::to_string(i) + "].", clamped);
            // The collected names carry the entry's index, such as "[2]." for the third character,
            // so the log shows which one was out of range.
            if (!clamped.empty()) SaveDataEntity::LogClamped(PlacedObjectsFile::FileName, clamped);
            return;
        }
        case PlacedObjectsFile::ReadResult::Damaged:
            break;
    }
    // Set the damaged file aside under a name of its own, so that the next save cannot
    // overwrite what may still be recovered from it.
    std::time_t now = std::time(nullptr);
    // localtime_r fills the caller's own struct, whereas localtime shares one buffer between
    // threads.
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // The stamp takes 15 characters and the terminator, well within the buffer.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path.string() + ".damaged-" + stamp;
    std::filesystem::path aside = base;
    std::error_code error;
    // Files set aside within the same second get "-2", "-3" and so on. The search is needed
    // because a POSIX rename silently replaces an existing target. With an error code, `exists`
    // answers false on failure instead of throwing, which ends the loop.
    for (int n = 2; std::filesystem::exists(aside, error); ++n)
        aside = base + "-" + std::to_string(n);
    // Sets `error` afresh, so a failure left by `exists` does not reach the test below.
    std::filesystem::rename(path, aside, error);
    if (error)
        engine::Log::ErrorF(
            "SaveData: {} is damaged ({}) and cannot be set aside ({}); the studio starts "
            "without placed characters",
            path.string(), reason, error.message());
    else
        engine::Log::ErrorF(
            "SaveData: {} is damaged ({}); set aside as {} and the studio starts without "
            "placed characters",
            path.string(), reason, aside.filename().string());
}

std::optional<int32_t> SaveData::ReadInt(const char* key) const {
    auto value = Prefs().Get(key);
    if (!value) return std::nullopt;
    if (const int* v = std::get_if<int>(&*value)) return *v;
    WarnUnparsable(key);
    return std::nullopt;
}

std::optional<std::string> SaveData::ReadText(const char* key) const {
    auto value = Prefs().Get(key);
    if (!value) return std::nullopt;
    // `value` is a local copy, so its text can be moved out.
    if (std::string* v = std::get_if<std::string>(&*value)) return std::move(*v);
    WarnUnparsable(key);
    return std::nullopt;
}

std::optional<LocalDateTime> SaveData::ReadDate(const char* key) const {
    auto text = ReadText(key);
    if (!text) return std::nullopt;
    auto date = LocalDateTime::Parse(*text);
    // ReadText has already warned about a number under the key; this warning is for text that is
    // not a date.
    if (!date) WarnUnparsable(key);
    return date;
}

void SaveData::ReadSet(const char* key, IntSet& set) const {
    auto text = ReadText(key);
    // An empty object counts as nothing stored and gives no warning. Here, as with an unparsable
    // text, `set` keeps its members, which are none after Awake.
    if (!text || *text == "{}") return;
    if (auto read = IntSet::FromJsonText(*text))
        set = std::move(*read);
    else
        WarnUnparsable(key);
}

void SaveData::WarnUnparsable(const char* key) {
    engine::Log::WarningF("SaveData: the stored value of '{}' does not parse; it is ignored", key);
}

void SaveData::WriteSet(const char* key, const IntSet& set) {
    // The whole set is stored as one text, so a removed member disappears with the next write and
    // needs no delete of its own.
    Prefs().SetString(key, set.ToJsonText());
}

void SaveData::WriteDate(const char* key, const LocalDateTime& date) {
    Prefs().SetString(key, date.ToText());
}
