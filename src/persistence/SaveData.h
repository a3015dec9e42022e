#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ObservableInt.h"
#include "core/Singleton.h"
#include "core/Subject.h"
#include "persistence/IntSet.h"
#include "persistence/LocalDateTime.h"
#include "persistence/PlacedObjectsWriter.h"
#include "persistence/SaveDataBackground.h"
#include "persistence/SaveDataCharacter.h"
#include "persistence/SaveDataEntity.h"
#include "persistence/SaveDataMainStudio.h"
#include "persistence/SaveDataNpcFriendship.h"
#include "persistence/SaveDataOption.h"
#include "persistence/SaveDataSlotIndices.h"
#include "persistence/SlotRecords.h"
#include "persistence/StoredInt.h"

class PartsData;

namespace engine {
class PrefStore;
}

// Everything the user has earned or chosen: currencies, attendance progress, owned and viewed
// items, missions, options, saved characters and backgrounds. Loaded from the preference store
// once when the main scene wakes; every change is written back to the store when it happens.
class SaveData : public Singleton<SaveData> {
  public:
    // The saved records, under the names the rest of the game uses.
    using Option = SaveDataOption;
    using Character = SaveDataCharacter;
    using Background = SaveDataBackground;
    using Entity = SaveDataEntity;
    using MainStudio = SaveDataMainStudio;
    using SlotIndices = SaveDataSlotIndices;
    using NpcFriendship = SaveDataNpcFriendship;

    // Key prefixes of the slot records.
    static constexpr const char* BackgroundSlotPrefix = "Background_";
    static constexpr const char* CharacterSlotPrefix = "Character_";
    static constexpr const char* NpcFriendshipPrefix = "NpcFriendship_";

    const char* TypeName() const override { return "SaveData"; }

    // When the last daily attendance reward, free random-box draw and free store cookies were
    // taken; the zero date when never.
    LocalDateTime LastAttendanceDate;
    LocalDateTime LastFreeRandomBoxDate;
    LocalDateTime LastStoreFreeCookieDate;
    // Ids of missions whose reward has been paid.
    IntSet CompletedMissions;
    // Ids of hair parts for which the user owns the two-colour gradient.
    IntSet GradationHairs;
    // Ids of items obtained and not yet looked at (they carry the new mark).
    IntSet NewObtainedItems;
    // Ids of owned parts and background items.
    IntSet PurchasedItems;
    // Ids of owned colour variations.
    IntSet VariationColors;
    // Shop indices of boutique items the user has looked at.
    IntSet ViewedBoutiqueItems;
    // Ids of catalogue items the user has looked at.
    IntSet ViewedItems;
    // True after an item is obtained, false after new marks were cleared.
    Subject<bool> NewObtainedItemSubject;
    // An analytics event of save data: its name and its one parameter.
    struct AnalyticsEvent {
        std::string name;
        std::string parameter;
        std::string value;
    };
    // Announces purchases and cookie balance changes; the scene that owns the analytics
    // component subscribes and forwards them while the service is ready.
    Subject<AnalyticsEvent> AnalyticsEvents;
    // The shop index of a boutique item looked at for the first time.
    Subject<int32_t> ViewedBoutiqueItemSubject;
    // The id of an item looked at for the first time.
    Subject<int32_t> ViewedItemSubject;
    // A mission achieved outside the app whose reward is still to be paid; 0 for none.
    int32_t AchievedMission = 0;

  private:
    // The observable integers kept under their keys, bound to the store by Load in this order.
    std::vector<StoredInt*> storedInts;

  public:
    // Position in the current attendance set, and the current set; their stored values count
    // only when an attendance date is stored.
    StoredInt AttendanceIndex{storedInts, "AttendanceIndex", 1, LastAttendanceDateKey};
    StoredInt AttendanceSetId{storedInts, "AttendanceSetId", 1, LastAttendanceDateKey};
    // The three currencies.
    StoredInt Clover{storedInts, "Clover", 0, nullptr, 0};
    StoredInt Cookie{storedInts, "Cookie", 300, nullptr, 0};
    StoredInt StarTicket{storedInts, "StarTicket", 0, nullptr, 0};

    // The user's options and one-time flags; change fields, then call SaveOptions().
    Option option = Option::WakeValues();
    // The main studio.
    MainStudio mainStudio;
    // The cookie count changed since the last analytics report.
    bool isCookieValueDirty = false;
    // The next slot ids to give out.
    int32_t lastBackgroundSlotId = 1;
    int32_t lastCharacterSlotId = 1;
    // Saved backgrounds and characters in slot order (oldest first).
    std::vector<Background> backgrounds;
    std::vector<Character> characters;

    // Stores a character: a new one (slot id 0) gets the next slot id, the name "Character_" +
    // id and the note "Memo"; a saved one keeps its place. Writes the record and the index,
    // flushes, and returns the record with its slot id.
    Character SaveCharacterSlot(Character characterData);
    // The same for a background (a new one keeps its other fields as they are).
    Background SaveBackgroundSlot(Background backgroundData);
    // Deletes a slot's record and key and writes the index; the id is never given out again.
    void RemoveCharacterSlot(int32_t slotId);
    void RemoveBackgroundSlot(int32_t slotId);
    // Writes a character's record to its slot key (no flush).
    void WriteCharacterRecord(const Character& character);
    // Writes the owned items and owned colour variations to their keys (no flush); with
    // `onlyWhenMissing`, only the keys the store does not hold yet.
    void WriteOwnedSets(bool onlyWhenMissing = false);
    // Write the index record of the slot kind and flush.
    void SaveCharacterSlots();
    void SaveBackgroundSlots();
    // The saved records, newest first.
    SlotRecords<Character>::NewestFirst CharacterSlots() const {
        return SlotRecords<Character>::NewestFirst(characters);
    }
    SlotRecords<Background>::NewestFirst BackgroundSlots() const {
        return SlotRecords<Background>::NewestFirst(backgrounds);
    }
    // True when no background is saved.
    bool IsBackgroundSlotsEmpty() const { return backgrounds.empty(); }
    // A fresh record read from the store's "Background_" + slot id (not from the list); none when
    // the key is absent or does not parse.
    std::optional<Background> GetBackgroundSaveData(int32_t slotId) const;
    // The record of the background shown as the main studio, as Load found it; none for a new,
    // unsaved studio background. The studio canvas loads it when it starts.
    const std::optional<Background>& StudioBackground() const { return studioBackground; }

    // Sets the main studio's background slot, writes "SelectedBackgroundSlotId" and flushes.
    void SaveSelectedBackgroundSlotId(int32_t slotId);
    // Sets the characters placed on the main studio and has "Entities.gd" replaced with them on
    // the writer's thread; returns at once. While the preference store could not be opened the
    // file is left as it is (logged): the session shows an empty stand-in.
    void SavePlacedObjects(const std::vector<Entity>& entities);
    // Waits until "Entities.gd" holds the placed characters last saved; false (logged) when that
    // write failed. Quitting, losing the focus and reading the file wait for it.
    bool WaitForPlacedObjects();
    // The file that holds the characters placed on the main studio.
    static std::filesystem::path PlacedObjectsPath();
    // Sets the placed characters and stages them in the store under "PendingPlacedObjects", so
    // that they are kept by the same flush as the writes around them; CommitPlacedObjects (or
    // the next Load, after a crash) then moves them into "Entities.gd".
    void StagePlacedObjects(const std::vector<Entity>& entities);
    // Writes the staged placed characters to "Entities.gd", then drops the staged key and
    // flushes; nothing when none are staged.
    void CommitPlacedObjects();
    // Reads the slot lists, their indices and the studio background again from the store,
    // after their keys were replaced as a whole.
    void ReloadSlots();

    // Writes the friendship with one NPC and flushes.
    void SaveNpcFriendship(const NpcFriendship& npcFriendshipData);
    // The friendship with an NPC; a fresh one (level 1, no experience, no lines) when none is
    // stored or the stored one does not parse. Writes nothing.
    NpcFriendship GetNpcFriendshipData(int32_t npcId) const;

    // Singleton wake, then empty sets and the options of a fresh save.
    void Awake() override;
    // Sends the cookie report of this frame.
    void Update() override;
    // The placed characters reach the disk before the app may be stopped.
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Reads every saved key into the fields and subscribes the store to the observables. The
    // options are read here unless LoadOptions() has read them already.
    void Load();
    // Reads the options alone, for the screens before the main scene (the button sound follows
    // the `sound` option); Load() does not read them again.
    void LoadOptions();

    // Set the date to now, write its key and flush.
    void SaveLastAttendanceDate();
    void SaveLastFreeRandomBoxDate();
    void SaveLastStoreFreeCookieDate();
    // Writes "Option" and flushes.
    void SaveOptions();

    // Marks a won item as new and announces it.
    void ObtainItem(int32_t id);
    // Adds a colour variation (and the part it recolours when not owned); false when owned.
    bool ObtainVariationColor(int32_t colorVariationId, int32_t partsTypeId);
    // Adds the two-colour gradient of a hair part; false when owned.
    bool ObtainGradationHair(int32_t partsTypeId);
    // Adds a part or background item to the owned items (the caller takes the price).
    void PurchaseItem(int32_t itemTypeId, bool isWriteLog);
    // True when the part may take a two-colour hair gradient.
    bool IsGradaitionColor(const PartsData& partsData) const;

    // Marks a catalogue item or boutique item as looked at; true only the first time.
    bool ViewedItem(int32_t itemTypeId);
    bool ViewedBoutiqueItem(int32_t shopIndex);
    // Clears the new marks that belong to a tapped catalogue item; true when any was cleared.
    bool ViewedNewObtainedItem(int32_t itemTypeId);

    // Records a mission achieved outside the app (0: none) and flushes.
    void MissionAchieved(int32_t missionTypeId);
    // Records a paid mission and adds its cookies, flushed together.
    void MissionCompleted(int32_t missionTypeId, int32_t rewardValue);

    // Store keys of this object (the observable integers carry their own).
    static constexpr const char* LastAttendanceDateKey = "LastAttendanceDate";
    static constexpr const char* LastFreeRandomBoxDateKey = "LastFreeRandomBoxDate";
    static constexpr const char* LastStoreFreeCookieDateKey = "LastStoreFreeCookieDate";
    static constexpr const char* OptionKey = "Option";
    static constexpr const char* AchievedMissionKey = "AchievedMission";
    static constexpr const char* CompletedMissionsKey = "CompletedMissions";
    static constexpr const char* GradationHairsKey = "GradationHairs";
    static constexpr const char* NewObtainedItemsKey = "NewObtainedItems";
    static constexpr const char* VariationColorsKey = "VariationColors";
    static constexpr const char* PurchasedItemsKey = "PurchasedItems";
    static constexpr const char* ViewedBoutiqueItemsKey = "ViewedBoutiqueItems";
    static constexpr const char* ViewedItemsKey = "ViewedItems";
    static constexpr const char* CharacterSlotIndicesKey = "CharacterSlotIndices";
    static constexpr const char* BackgroundSlotIndicesKey = "BackgroundSlotIndices";
    static constexpr const char* SelectedBackgroundSlotIdKey = "SelectedBackgroundSlotId";
    static constexpr const char* PendingPlacedObjectsKey = "PendingPlacedObjects";

  private:
    // The preference store.
    static engine::PrefStore& Prefs();
    // Announces an analytics event to whoever forwards them to the analytics service.
    void SendAnalyticsEvent(std::string_view name, std::string_view parameter,
                            std::string_view value);

    // The integer under `key`; none when absent, and none with a warning when it holds text.
    std::optional<int32_t> ReadInt(const char* key) const;
    // The text under `key`; none when absent, and none with a warning when it holds a number.
    std::optional<std::string> ReadText(const char* key) const;
    // The date under `key`; none when absent or (with a warning) when it does not parse.
    std::optional<LocalDateTime> ReadDate(const char* key) const;
    // Replaces `set` by the array under `key` unless absent, "{}" or (warned) not an array.
    void ReadSet(const char* key, IntSet& set) const;
    // Logs that the stored value of `key` does not parse and is ignored.
    static void WarnUnparsable(const char* key);

    // Writes a set or date to its key (no flush).
    static void WriteSet(const char* key, const IntSet& set);
    static void WriteDate(const char* key, const LocalDateTime& date);

    // The slot records of characters and backgrounds in the store.
    SlotRecords<Character> characterSlots{characters, lastCharacterSlotId, CharacterSlotPrefix,
                                          CharacterSlotIndicesKey};
    SlotRecords<Background> backgroundSlots{backgrounds, lastBackgroundSlotId, BackgroundSlotPrefix,
                                            BackgroundSlotIndicesKey};
    // The main studio's background record read by Load.
    std::optional<Background> studioBackground;
    // Reads "SelectedBackgroundSlotId" and the studio background's record.
    void LoadMainStudio();
    // Reads "Entities.gd"; a damaged file is logged, set aside and read as no placed characters.
    void LoadPlacedObjects();

    // Writes "Entities.gd" off the main thread.
    PlacedObjectsWriter placedObjectsWriter;
    // Marks the cookie report of the next frame; made by Load.
    Subscription cookieReportSubscription;
    // Set once the options have been read from the store.
    bool optionLoaded = false;
};
