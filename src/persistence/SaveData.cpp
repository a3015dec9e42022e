#include "persistence/SaveData.h"

#include <charconv>

#include "core/DebugActions.h"
#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/services/Services.h"

MIMBREL_REGISTER_COMPONENT(SaveData)

namespace {

// "set-cookie N": sets the cookie balance, as a reward or purchase would.
const bool setCookieRegistered = [] {
    DebugActions::Register(
        "set-cookie", [](const std::vector<std::string>& args, std::string& error) {
            int32_t value = 0;
            if (args.size() != 1 ||
                std::from_chars(args[0].data(), args[0].data() + args[0].size(), value).ec !=
                    std::errc() ||
                std::to_string(value) != args[0]) {
                error = "set-cookie takes one integer";
                return false;
            }
            SaveData* saveData = SaveData::Instance();
            if (!saveData) {
                error = "no save data while the app quits";
                return false;
            }
            saveData->Cookie.SetValue(value);
            return true;
        });
    return true;
}();

}  // namespace

engine::PrefStore& SaveData::Prefs() {
    return engine::Services::Get().Prefs();
}

void SaveData::Awake() {
    Singleton<SaveData>::Awake();
    // Extension point: the cloud-save service is initialised and its completion handler
    // registered here.
    CompletedMissions.Clear();
    GradationHairs.Clear();
    NewObtainedItems.Clear();
    PurchasedItems.Clear();
    VariationColors.Clear();
    ViewedBoutiqueItems.Clear();
    ViewedItems.Clear();
    option = Option::WakeValues();
}

void SaveData::Load() {
    engine::Log::Info("Load SaveData...");
    if (auto date = ReadDate(LastAttendanceDateKey)) {
        LastAttendanceDate = *date;
        if (auto v = ReadInt(AttendanceSetIdKey)) AttendanceSetId.SetValue(*v);
        if (auto v = ReadInt(AttendanceIndexKey)) AttendanceIndex.SetValue(*v);
    }
    attendanceSetIdSubscription = AttendanceSetId.Subscribe([](int32_t v) {
        Prefs().SetInt(AttendanceSetIdKey, v);
        Prefs().Flush();
    });
    attendanceIndexSubscription = AttendanceIndex.Subscribe([](int32_t v) {
        Prefs().SetInt(AttendanceIndexKey, v);
        Prefs().Flush();
    });

    if (auto date = ReadDate(LastFreeRandomBoxDateKey)) LastFreeRandomBoxDate = *date;
    if (auto date = ReadDate(LastStoreFreeCookieDateKey)) LastStoreFreeCookieDate = *date;

    if (auto v = ReadInt(CloverKey)) Clover.SetValue(*v);
    cloverSubscription = Clover.Subscribe([](int32_t v) {
        Prefs().SetInt(CloverKey, v);
        Prefs().Flush();
    });
    if (auto v = ReadInt(CookieKey)) Cookie.SetValue(*v);
    cookieSubscription = Cookie.Subscribe([this](int32_t v) {
        Prefs().SetInt(CookieKey, v);
        Prefs().Flush();
        isCookieValueDirty = true;
    });
    if (auto v = ReadInt(StarTicketKey)) StarTicket.SetValue(*v);
    starTicketSubscription = StarTicket.Subscribe([](int32_t v) {
        Prefs().SetInt(StarTicketKey, v);
        Prefs().Flush();
    });

    if (auto text = ReadText(OptionKey); text && *text != "{}") {
        nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
        std::optional<Option> read;
        if (!parsed.is_discarded()) read = Option::FromJson(parsed);
        if (read)
            option = *read;
        else
            WarnUnparsable(OptionKey);
    }
    if (auto v = ReadInt(AchievedMissionKey)) AchievedMission = *v;

    ReadSet(CompletedMissionsKey, CompletedMissions);
    ReadSet(GradationHairsKey, GradationHairs);
    ReadSet(NewObtainedItemsKey, NewObtainedItems);
    ReadSet(VariationColorsKey, VariationColors);
    ReadSet(PurchasedItemsKey, PurchasedItems);
    ReadSet(ViewedBoutiqueItemsKey, ViewedBoutiqueItems);
    ReadSet(ViewedItemsKey, ViewedItems);

    // Extension point: the background and character slot lists with the studio's selected
    // background, the migration of older saves over `characters`, and the studio's placed
    // characters from "Entities.gd" load here, in that order, from the slot storage.

    engine::Log::Info("Load SaveData Completed!");
}

void SaveData::Update() {
    if (!isCookieValueDirty) return;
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
    Prefs().SetString(OptionKey, option.ToJson().dump());
    Prefs().Flush();
}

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
        character.subHairColor = character.hairColor;
        Prefs().SetString(std::string(CharacterSlotPrefix) + std::to_string(character.slotId),
                          character.ToJson().dump());
    }
    // Extension point: when a record changed and the main scene exists, the sub-menu refreshes
    // its character slot list here.
    return true;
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
    return partsData.ShopIndex > 0 || partsData.SetId > 0 || partsData.GradationColor ||
           GradationHairs.Contains(partsData.TypeId);
}

bool SaveData::ViewedItem(int32_t itemTypeId) {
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
    const std::vector<int32_t> walk = NewObtainedItems.Members();
    for (int32_t key : walk) {
        if (const BackgroundData* background = BackgroundData::Find(key)) {
            if (background->TypeId == itemTypeId) {
                NewObtainedItems.Remove(key);
                removed = true;
                break;
            }
        } else if (key > GameConst::ColorVariationItemIndexStart) {
            const ColorVariationData* variation = ColorVariationData::Find(key);
            if (variation && variation->PartTypeId == itemTypeId) {
                NewObtainedItems.Remove(key);
                removed = true;
            }
        } else if (key == itemTypeId) {
            NewObtainedItems.Remove(key);
            removed = true;
            break;
        }
    }
    if (!removed) return false;
    WriteSet(NewObtainedItemsKey, NewObtainedItems);
    Prefs().Flush();
    NewObtainedItemSubject.OnNext(false);
    return true;
}

void SaveData::MissionAchieved(int32_t missionTypeId) {
    AchievedMission = missionTypeId;
    Prefs().SetInt(AchievedMissionKey, AchievedMission);
}

void SaveData::MissionCompleted(int32_t missionTypeId, int32_t rewardValue) {
    CompletedMissions.Add(missionTypeId);
    WriteSet(CompletedMissionsKey, CompletedMissions);
    Cookie.SetValue(Cookie.Value() + rewardValue);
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
    if (std::string* v = std::get_if<std::string>(&*value)) return std::move(*v);
    WarnUnparsable(key);
    return std::nullopt;
}

std::optional<LocalDateTime> SaveData::ReadDate(const char* key) const {
    auto text = ReadText(key);
    if (!text) return std::nullopt;
    auto date = LocalDateTime::Parse(*text);
    if (!date) WarnUnparsable(key);
    return date;
}

void SaveData::ReadSet(const char* key, IntSet& set) const {
    auto text = ReadText(key);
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
    Prefs().SetString(key, set.ToJsonText());
}

void SaveData::WriteDate(const char* key, const LocalDateTime& date) {
    Prefs().SetString(key, date.ToText());
}
