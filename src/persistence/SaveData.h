#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "persistence/IntSet.h"
#include "persistence/LocalDateTime.h"
#include "persistence/ObservableInt.h"
#include "persistence/SaveDataBackground.h"
#include "persistence/SaveDataCharacter.h"
#include "persistence/SaveDataEntity.h"
#include "persistence/SaveDataMainStudio.h"
#include "persistence/SaveDataOption.h"
#include "persistence/Subject.h"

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
    // Position in the current attendance set, and the current set.
    ObservableInt AttendanceIndex{1};
    ObservableInt AttendanceSetId{1};
    // The three currencies.
    ObservableInt Clover{0};
    ObservableInt Cookie{300};
    ObservableInt StarTicket{0};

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

    // Singleton wake, then empty sets and the options of a fresh save.
    void Awake() override;
    // Sends the cookie report of this frame.
    void Update() override;

    // Reads every saved key into the fields and subscribes the store to the observables.
    void Load();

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

    // Records a mission achieved outside the app.
    void MissionAchieved(int32_t missionTypeId);
    // Records a paid mission and adds its cookies.
    void MissionCompleted(int32_t missionTypeId, int32_t rewardValue);

    // Store keys of this object.
    static constexpr const char* LastAttendanceDateKey = "LastAttendanceDate";
    static constexpr const char* LastFreeRandomBoxDateKey = "LastFreeRandomBoxDate";
    static constexpr const char* LastStoreFreeCookieDateKey = "LastStoreFreeCookieDate";
    static constexpr const char* AttendanceSetIdKey = "AttendanceSetId";
    static constexpr const char* AttendanceIndexKey = "AttendanceIndex";
    static constexpr const char* CloverKey = "Clover";
    static constexpr const char* CookieKey = "Cookie";
    static constexpr const char* StarTicketKey = "StarTicket";
    static constexpr const char* OptionKey = "Option";
    static constexpr const char* AchievedMissionKey = "AchievedMission";
    static constexpr const char* CompletedMissionsKey = "CompletedMissions";
    static constexpr const char* GradationHairsKey = "GradationHairs";
    static constexpr const char* NewObtainedItemsKey = "NewObtainedItems";
    static constexpr const char* VariationColorsKey = "VariationColors";
    static constexpr const char* PurchasedItemsKey = "PurchasedItems";
    static constexpr const char* ViewedBoutiqueItemsKey = "ViewedBoutiqueItems";
    static constexpr const char* ViewedItemsKey = "ViewedItems";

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

    // The store's subscriptions to the observables, made by Load.
    Subscription attendanceSetIdSubscription;
    Subscription attendanceIndexSubscription;
    Subscription cloverSubscription;
    Subscription cookieSubscription;
    Subscription starTicketSubscription;
};
