#include <gtest/gtest.h>

#include <map>

#include "app/GameStatics.h"
#include "core/DebugActions.h"
#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "support/TempFolder.h"

namespace {

// A fresh data folder and world per test; SaveData comes into being on first use.
class SaveDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::Clear();
        engine::Services::Get().ClosePrefs();
        engine::Services::Get().folders.SetDataDir(folder.Path());
        engine::World::Reset();
        GameStatics::ResetAll();
        Prefs().DeleteAll();
        Prefs().Flush();
    }
    void TearDown() override {
        engine::World::Reset();
        GameStatics::ResetAll();
        engine::Services::Get().ClosePrefs();
        engine::Services::Get().folders.SetDataDir({});
    }

    engine::PrefStore& Prefs() { return engine::Services::Get().Prefs(); }
    SaveData& Loaded() {
        SaveData* s = SaveData::Instance();
        s->Load();
        return *s;
    }
    // Every key of the store with its value as text.
    std::map<std::string, std::string> StoreContents() {
        std::map<std::string, std::string> out;
        for (const auto& e : Prefs().Entries())
            out[e.key] = std::holds_alternative<int>(e.value)
                             ? std::to_string(std::get<int>(e.value))
                             : std::get<std::string>(e.value);
        return out;
    }

    engine::TempFolder folder;
};

TEST_F(SaveDataTest, FreshInstallWritesTheCurrenciesAndAttendanceOnly) {
    SaveData& s = Loaded();
    const std::map<std::string, std::string> expected = {{"AttendanceIndex", "1"},
                                                         {"AttendanceSetId", "1"},
                                                         {"Clover", "0"},
                                                         {"Cookie", "300"},
                                                         {"StarTicket", "0"}};
    EXPECT_EQ(StoreContents(), expected);
    EXPECT_FALSE(Prefs().HasStagedWrites()) << "each write is flushed";
    EXPECT_EQ(s.option, SaveData::Option::WakeValues());
    EXPECT_EQ(s.option.ToJson().dump(),
              R"({"push":true,"sound":true,"tutorial":true,"shareTutorialCompleted":false,)"
              R"("scaleTutorialCompleted":false,"viewedStoryVersion":0,"newItemVersion":0,)"
              R"("saveDataVersion":0,"storeVersion":0,"miniGameHighScore":0})");
    EXPECT_TRUE(s.LastAttendanceDate.IsZero());
    EXPECT_TRUE(engine::Log::Contains("Load SaveData..."));
    EXPECT_TRUE(engine::Log::Contains("Load SaveData Completed!"));
}

TEST_F(SaveDataTest, CreatedOnFirstUseAsASurvivingSingletonObject) {
    SaveData* s = SaveData::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetNode()->Name(), "(singleton) SaveData");
    EXPECT_TRUE(s->GetNode()->SurvivesSceneChange());
    EXPECT_EQ(SaveData::Instance(), s);
}

struct OptionCase {
    const char* name;
    const char* stored;
    SaveDataOption expected;
    bool warns;
};

SaveDataOption Options(bool push, bool sound, bool tutorial, int storeVersion = 0) {
    SaveDataOption o;
    o.push = push;
    o.sound = sound;
    o.tutorial = tutorial;
    o.storeVersion = storeVersion;
    return o;
}

TEST_F(SaveDataTest, OptionCases) {
    const OptionCase cases[] = {
        {"empty object keeps wake values", "{}", SaveDataOption::WakeValues(), false},
        {"partial record: missing fields are false or 0", R"({"sound":false})",
         Options(false, false, false), false},
        {"partial record with one field on", R"({"push":true,"storeVersion":3})",
         Options(true, false, false, 3), false},
        {"extra fields are ignored", R"({"push":true,"sound":true,"tutorial":false,"x":1})",
         Options(true, true, false), false},
        {"not JSON", "sound=off", SaveDataOption::WakeValues(), true},
        {"wrong kind of field", R"({"sound":"no"})", SaveDataOption::WakeValues(), true},
        {"number out of range", R"({"storeVersion":4294967296})", SaveDataOption::WakeValues(),
         true},
        {"an array", "[true]", SaveDataOption::WakeValues(), true},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Prefs().SetString("Option", c.stored);
        SaveData& s = Loaded();
        EXPECT_EQ(s.option, c.expected);
        EXPECT_EQ(engine::Log::Count("'Option' does not parse"), c.warns ? 1 : 0);
        TearDown();
    }
}

TEST_F(SaveDataTest, OptionIsWrittenAndFlushedBySaveOptions) {
    SaveData& s = Loaded();
    s.option.sound = false;
    s.SaveOptions();
    EXPECT_FALSE(Prefs().HasStagedWrites());
    auto read = SaveDataOption::FromJson(nlohmann::json::parse(Prefs().GetString("Option")));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, s.option);
}

TEST_F(SaveDataTest, IntegerSetCases) {
    struct Case {
        const char* stored;
        std::vector<int32_t> members;
        bool warns;
    };
    const Case cases[] = {
        {"{}", {}, false},          {"[]", {}, false},       {"[7,1,4]", {7, 1, 4}, false},
        {"[5,5,2]", {5, 2}, false}, {"[1,\"2\"]", {}, true}, {"[1.5]", {}, true},
        {"[1,", {}, true},          {"{\"a\":1}", {}, true}, {"[2147483648]", {}, true},
    };
    const char* keys[] = {"CompletedMissions", "GradationHairs", "NewObtainedItems",
                          "VariationColors",   "PurchasedItems", "ViewedBoutiqueItems",
                          "ViewedItems"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SetUp();
        for (const char* key : keys) Prefs().SetString(key, c.stored);
        SaveData& s = Loaded();
        const IntSet* sets[] = {&s.CompletedMissions, &s.GradationHairs, &s.NewObtainedItems,
                                &s.VariationColors,   &s.PurchasedItems, &s.ViewedBoutiqueItems,
                                &s.ViewedItems};
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(sets[i]->Members(), c.members) << keys[i];
            EXPECT_EQ(engine::Log::Count(std::string("'") + keys[i] + "' does not parse"),
                      c.warns ? 1 : 0)
                << keys[i];
        }
        TearDown();
    }
}

TEST_F(SaveDataTest, AttendanceValuesNeedTheAttendanceDate) {
    Prefs().SetInt("AttendanceSetId", 3);
    Prefs().SetInt("AttendanceIndex", 9);
    {
        SaveData& s = Loaded();
        EXPECT_EQ(s.AttendanceSetId.Value(), 1);
        EXPECT_EQ(s.AttendanceIndex.Value(), 1);
        EXPECT_EQ(Prefs().GetInt("AttendanceSetId"), 1) << "the subscription writes the value";
    }
    TearDown();
    SetUp();
    Prefs().SetString("LastAttendanceDate", "638700000000000000");
    Prefs().SetInt("AttendanceSetId", 3);
    Prefs().SetInt("AttendanceIndex", 9);
    SaveData& s = Loaded();
    EXPECT_EQ(s.LastAttendanceDate.Ticks(), 638700000000000000);
    EXPECT_EQ(s.AttendanceSetId.Value(), 3);
    EXPECT_EQ(s.AttendanceIndex.Value(), 9);
}

TEST_F(SaveDataTest, DamagedValuesAreIgnoredWithOneWarningAndLoadGoesOn) {
    Prefs().SetString("LastAttendanceDate", "-5");
    Prefs().SetInt("AttendanceSetId", 4);
    Prefs().SetString("LastFreeRandomBoxDate", "99999999999999999999");
    Prefs().SetString("LastStoreFreeCookieDate", "12a");
    Prefs().SetString("Cookie", "1000");
    Prefs().SetString("Clover", "x");
    Prefs().SetInt("Option", 3);
    Prefs().SetString("AchievedMission", "2");
    Prefs().SetString("ViewedItems", "[10,11]");
    SaveData& s = Loaded();
    for (const char* key :
         {"LastAttendanceDate", "LastFreeRandomBoxDate", "LastStoreFreeCookieDate", "Cookie",
          "Clover", "Option", "AchievedMission"})
        EXPECT_EQ(engine::Log::Count(std::string("'") + key + "' does not parse"), 1) << key;
    EXPECT_TRUE(s.LastAttendanceDate.IsZero());
    EXPECT_EQ(s.AttendanceSetId.Value(), 1);
    EXPECT_EQ(s.Cookie.Value(), 300);
    EXPECT_EQ(Prefs().GetInt("Cookie"), 300) << "the damaged value is replaced by the initial one";
    EXPECT_EQ(s.option, SaveDataOption::WakeValues());
    EXPECT_EQ(s.ViewedItems.Members(), (std::vector<int32_t>{10, 11})) << "later keys still load";
    EXPECT_TRUE(engine::Log::Contains("Load SaveData Completed!"));
}

TEST_F(SaveDataTest, ObservablesPersistChangesAndIgnoreUnchangedValues) {
    SaveData& s = Loaded();
    s.isCookieValueDirty = false;
    int calls = 0;
    int last = -1;
    Subscription counter = s.Cookie.Subscribe([&](int32_t v) {
        ++calls;
        last = v;
    });
    EXPECT_EQ(calls, 1) << "a new subscriber is called at once";
    EXPECT_EQ(last, 300);

    Prefs().SetInt("Cookie", 77);  // a marker: an unchanged value must not overwrite it
    s.Cookie.SetValue(300);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.isCookieValueDirty);
    EXPECT_EQ(Prefs().GetInt("Cookie"), 77);

    s.Cookie.SetValue(250);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(last, 250);
    EXPECT_TRUE(s.isCookieValueDirty);
    EXPECT_EQ(Prefs().GetInt("Cookie"), 250);
    EXPECT_FALSE(Prefs().HasStagedWrites());

    counter.Dispose();
    s.Cookie.SetValue(260);
    EXPECT_EQ(calls, 2) << "a disposed subscription is not called";

    for (auto [observable, key] : {std::pair{&s.Clover, "Clover"},
                                   {&s.StarTicket, "StarTicket"},
                                   {&s.AttendanceSetId, "AttendanceSetId"},
                                   {&s.AttendanceIndex, "AttendanceIndex"}}) {
        observable->SetValue(12);
        EXPECT_EQ(Prefs().GetInt(key), 12) << key;
    }
}

TEST_F(SaveDataTest, CookieReportIsDroppedWithoutAMainScene) {
    SaveData& s = Loaded();
    ASSERT_TRUE(s.isCookieValueDirty) << "the load's own subscription marks it";
    engine::Services::Get().analytics.ClearEvents();
    s.Update();
    EXPECT_FALSE(s.isCookieValueDirty);
    EXPECT_FALSE(engine::Services::Get().analytics.Find("change_virtual_currency"));
}

TEST_F(SaveDataTest, DatesAreStoredAsTicksOfNow) {
    SaveData& s = Loaded();
    const LocalDateTime before = LocalDateTime::Now();
    s.SaveLastAttendanceDate();
    s.SaveLastFreeRandomBoxDate();
    s.SaveLastStoreFreeCookieDate();
    EXPECT_FALSE(Prefs().HasStagedWrites());
    for (const char* key :
         {"LastAttendanceDate", "LastFreeRandomBoxDate", "LastStoreFreeCookieDate"}) {
        auto stored = LocalDateTime::Parse(Prefs().GetString(key));
        ASSERT_TRUE(stored) << key;
        EXPECT_GE(*stored, before) << key;
        EXPECT_LT(stored->Ticks() - before.Ticks(), 5 * LocalDateTime::TicksPerSecond) << key;
    }
    EXPECT_EQ(s.LastAttendanceDate.ToText(), Prefs().GetString("LastAttendanceDate"));
}

TEST_F(SaveDataTest, ViewedItemMarksOnceAndPublishesOnce) {
    SaveData& s = Loaded();
    std::vector<int32_t> published;
    Subscription sub =
        s.ViewedItemSubject.Subscribe([&](const int32_t& id) { published.push_back(id); });
    EXPECT_TRUE(s.ViewedItem(700210));
    EXPECT_FALSE(s.ViewedItem(700210));
    EXPECT_EQ(published, std::vector<int32_t>{700210});
    EXPECT_EQ(Prefs().GetString("ViewedItems"), "[700210]");

    std::vector<int32_t> boutique;
    Subscription sub2 =
        s.ViewedBoutiqueItemSubject.Subscribe([&](const int32_t& i) { boutique.push_back(i); });
    EXPECT_TRUE(s.ViewedBoutiqueItem(3));
    EXPECT_FALSE(s.ViewedBoutiqueItem(3));
    EXPECT_EQ(boutique, std::vector<int32_t>{3});
    EXPECT_FALSE(Prefs().HasStagedWrites());
}

TEST_F(SaveDataTest, ObtainVariationColorOwnsThePartWithoutAnEvent) {
    SaveData& s = Loaded();
    engine::Services::Get().analytics.ClearEvents();
    std::vector<bool> news;
    Subscription sub =
        s.NewObtainedItemSubject.Subscribe([&](const bool& b) { news.push_back(b); });
    EXPECT_TRUE(s.ObtainVariationColor(200800150, 800150));
    EXPECT_TRUE(s.PurchasedItems.Contains(800150));
    EXPECT_TRUE(s.NewObtainedItems.Contains(200800150));
    EXPECT_EQ(news, std::vector<bool>{true});
    EXPECT_EQ(Prefs().GetString("VariationColors"), "[200800150]");
    EXPECT_EQ(Prefs().GetString("PurchasedItems"), "[800150]");
    EXPECT_FALSE(engine::Services::Get().analytics.Find("purchase_item"));

    EXPECT_FALSE(s.ObtainVariationColor(200800150, 800150));
    EXPECT_EQ(news.size(), 1u) << "an owned variation is not marked new again";
    EXPECT_EQ(s.NewObtainedItems.Count(), 1);
}

TEST_F(SaveDataTest, ObtainGradationHairEvensOutTheWearersSecondColour) {
    SaveData& s = Loaded();
    SaveData::Character wearer;
    wearer.slotId = 1;
    wearer.partIds = {500010, 700210};
    wearer.hairColor = {0.2f, 0.3f, 0.4f, 1};
    wearer.subHairColor = {0.9f, 0.1f, 0.1f, 1};
    SaveData::Character other = wearer;
    other.slotId = 2;
    other.partIds = {500011};
    SaveData::Character second = wearer;
    second.slotId = 3;
    second.hairColor = {0.5f, 0.5f, 0.5f, 1};
    s.characters = {wearer, other, second};

    EXPECT_TRUE(s.ObtainGradationHair(500010));
    EXPECT_FALSE(s.ObtainGradationHair(500010));
    EXPECT_EQ(s.characters[0].subHairColor, wearer.hairColor);
    EXPECT_EQ(s.characters[1].subHairColor, other.subHairColor);
    EXPECT_EQ(s.characters[2].subHairColor, second.hairColor);
    auto stored =
        SaveData::Character::FromJson(nlohmann::json::parse(Prefs().GetString("Character_3")));
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, s.characters[2]);
    EXPECT_FALSE(Prefs().HasKey("Character_2"));
    EXPECT_TRUE(s.NewObtainedItems.Contains(500010));
    EXPECT_EQ(Prefs().GetString("GradationHairs"), "[500010]");
}

TEST_F(SaveDataTest, IsGradaitionColorCases) {
    SaveData& s = Loaded();
    s.GradationHairs.Add(42);
    struct Case {
        PartType type;
        int32_t id, shopIndex, setId;
        bool gradation, expected;
    };
    const Case cases[] = {
        {PartType::HairFront, 1, 0, 0, false, false}, {PartType::HairFront, 1, 2, 0, false, true},
        {PartType::HairBack, 1, 0, 3, false, true},   {PartType::HairBack, 1, 0, 0, true, true},
        {PartType::HairFront, 42, 0, 0, false, true}, {PartType::Top, 42, 1, 1, true, false},
    };
    for (const Case& c : cases) {
        PartsData part;
        part.TypeId = c.id;
        part.PartType = c.type;
        part.ShopIndex = c.shopIndex;
        part.SetId = c.setId;
        part.GradationColor = c.gradation;
        EXPECT_EQ(s.IsGradaitionColor(part), c.expected)
            << static_cast<int>(c.type) << " " << c.id << " " << c.shopIndex << " " << c.setId;
    }
}

TEST_F(SaveDataTest, ViewedNewObtainedItemWalk) {
    ASSERT_TRUE(
        BackgroundData::LoadData("1500,i,bg_001,BackgroundImage,0,0,0,0\n"
                                 "200006702,i,obj,Object,0,30,0,0"));
    ASSERT_TRUE(ColorVariationData::LoadData(
        "100800150,800150,a,1,FF0000,,,,,,0\n200800150,800150,b,2,00FF00,,,,,,0\n"
        "300800150,800150,c,3,0000FF,,,,,,0\n100800151,800151,d,1,FF0000,,,,,,0"));
    struct Case {
        const char* name;
        std::vector<int32_t> before;
        int32_t tapped;
        bool result;
        std::vector<int32_t> after;
    };
    const Case cases[] = {
        {"a background item ends the walk", {1500, 200006702}, 200006702, true, {1500}},
        {"variations of the part all go",
         {100800150, 100800151, 200800150},
         800150,
         true,
         {100800151}},
        {"the part's own id stops the walk before later variations",
         {100800150, 800150, 200800150},
         800150,
         true,
         {200800150}},
        {"an unknown variation is passed over", {900800150, 100800150}, 800150, true, {900800150}},
        {"nothing belongs to the item",
         {1500, 100800151, 700210},
         800150,
         false,
         {1500, 100800151, 700210}},
        {"a plain part id", {700210, 700211}, 700211, true, {700210}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SaveData& s = Loaded();
        for (int32_t id : c.before) s.NewObtainedItems.Add(id);
        std::vector<bool> news;
        Subscription sub =
            s.NewObtainedItemSubject.Subscribe([&](const bool& b) { news.push_back(b); });
        EXPECT_EQ(s.ViewedNewObtainedItem(c.tapped), c.result);
        EXPECT_EQ(s.NewObtainedItems.Members(), c.after);
        EXPECT_EQ(news, c.result ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(Prefs().HasKey("NewObtainedItems"), c.result);
        if (c.result)
            EXPECT_EQ(Prefs().GetString("NewObtainedItems"),
                      IntSet(s.NewObtainedItems).ToJsonText());
        TearDown();
    }
    BackgroundData::LoadData("");
    ColorVariationData::LoadData("");
}

TEST_F(SaveDataTest, MissionsAndPurchases) {
    SaveData& s = Loaded();
    s.MissionAchieved(4);
    EXPECT_EQ(Prefs().GetInt("AchievedMission"), 4);
    s.MissionCompleted(4, 25);
    EXPECT_TRUE(s.CompletedMissions.Contains(4));
    EXPECT_EQ(s.Cookie.Value(), 325);
    EXPECT_EQ(Prefs().GetInt("Cookie"), 325);
    s.PurchaseItem(700210, true);
    EXPECT_EQ(Prefs().GetString("PurchasedItems"), "[700210]");
    EXPECT_FALSE(engine::Services::Get().analytics.Find("purchase_item"))
        << "no main scene: no event";
}

TEST_F(SaveDataTest, SetCookieDebugActionChangesTheBalance) {
    SaveData& s = Loaded();
    std::string error;
    EXPECT_TRUE(DebugActions::Run("set-cookie", {"1234"}, error)) << error;
    EXPECT_EQ(s.Cookie.Value(), 1234);
    EXPECT_EQ(Prefs().GetInt("Cookie"), 1234);
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{}, {"12x"}, {"1", "2"}, {"99999999999"}}) {
        error.clear();
        EXPECT_FALSE(DebugActions::Run("set-cookie", bad, error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(s.Cookie.Value(), 1234);
    EXPECT_FALSE(DebugActions::Run("no-such-action", {}, error));
}

}  // namespace
