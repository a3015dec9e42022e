/*
 * Tests the save data as a whole against a real preference store in a folder of its own: first
 * start, loading, writing, slots, damaged values and restarts. Most tests seed keys, call Loaded
 * and compare the members with the store. Changes are written through and flushed at once, so many
 * tests end by asking whether a write is still staged. A restart is TearDownKeepingStore followed
 * by Loaded; references to the earlier SaveData are dead from then on. Table tests repeat SetUp
 * and TearDown inside their loop to give each row its own store.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <variant>

#include "app/GameStatics.h"
#include "automation/DebugActions.h"
#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "persistence/PlacedObjectsFile.h"
#include "persistence/SaveBatch.h"
#include "persistence/SaveData.h"
#include "persistence/SaveDataMigration.h"
#include "support/FreshSaveFixture.h"

namespace {

// A fresh data folder and world per test; SaveData comes into being on first use.
class SaveDataTest : public FreshSaveFixture {
  protected:
    // Ends the run as at quit, keeping the data folder, and starts a new world.
    void TearDownKeepingStore() {
        // The world goes first and the store last, so that objects being destroyed still find the
        // store open. What the next load returns then has to come from the data folder, not from
        // members left in memory.
        engine::World::Reset();
        GameStatics::ResetAll();
        engine::Services::Get().ClosePrefs();
        // Warnings counted after the restart belong to the new run alone.
        engine::Log::Clear();
    }

    SaveData& Loaded() {
        // May be called again within a test: it returns the same object and loads it once more.
        SaveData* s = SaveData::Instance();
        s->Load();
        return *s;
    }
    // Every key of the store with its value as text.
    std::map<std::string, std::string> StoreContents() {
        // The map sorts by key, so a comparison does not depend on the order of the store. An
        // integer 1 and a text "1" look the same in it, so it does not check the kind of a value.
        std::map<std::string, std::string> out;
        for (const auto& e : Prefs().Entries())
            out[e.key] = std::holds_alternative<int>(e.value)
                             ? std::to_string(std::get<int>(e.value))
                             : std::get<std::string>(e.value);
        return out;
    }
};

TEST_F(SaveDataTest, FreshInstallWritesTheCurrenciesAttendanceAndTheMigratedLayout) {
    SaveData& s = Loaded();
    // Compared as exact text, so the order of the fields and the way numbers are printed are part
    // of what is checked.
    const std::string option =
        R"({"push":true,"sound":true,"tutorial":true,"shareTutorialCompleted":false,)"
        R"("scaleTutorialCompleted":false,"viewedStoryVersion":0,"newItemVersion":0,)"
        R"("saveDataVersion":6,"storeVersion":0,"miniGameHighScore":0,"pictureScale":1})";
    // The whole store is compared, so an extra key fails as well. No dates, slot indices or viewed
    // items appear, because a first load does not write them.
    const std::map<std::string, std::string> expected = {
        {"AttendanceIndex", "1"}, {"AttendanceSetId", "1"}, {"Clover", "0"},
        {"Cookie", "300"},        {"Option", option},       {"PurchasedItems", "[]"},
        {"StarTicket", "0"},      {"VariationColors", "[]"}};
    EXPECT_EQ(StoreContents(), expected);
    EXPECT_FALSE(Prefs().HasStagedWrites()) << "each write is flushed";
    // A first start also runs the migration, so the layout version is the one field that differs
    // from the wake values.
    SaveData::Option migrated = SaveData::Option::WakeValues();
    migrated.saveDataVersion = 6;
    EXPECT_EQ(s.option, migrated);
    EXPECT_EQ(s.option.ToJson().dump(), option);
    EXPECT_TRUE(s.LastAttendanceDate.IsZero());
    EXPECT_TRUE(engine::Log::Contains("Load SaveData..."));
    EXPECT_TRUE(engine::Log::Contains("Load SaveData Completed!"));
}

TEST_F(SaveDataTest, CreatedOnFirstUseAsASurvivingSingletonObject) {
    SaveData* s = SaveData::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetNode()->Name(), "(singleton) SaveData");
    EXPECT_TRUE(s->GetNode()->SurvivesSceneChange());
    // A second request returns the object already made, so callers share one set of members.
    EXPECT_EQ(SaveData::Instance(), s);
}

// A saved character with every field set.
SaveData::Character SampleCharacter(int32_t slotId) {
    SaveData::Character c;
    c.slotId = slotId;
    c.name = "Character_" + std::to_string(slotId);
    // The quotes, the line break and the letters outside ASCII make the record depend on correct
    // escaping and UTF-8 when it is written and read back.
    c.description = "Memo \"two\"\nлиния";
    c.bodyColor = {0.9f, 0.8f, 0.7f, 1};
    c.hairColor = {0.1f, 0.2f, 0.3f, 1};
    c.subHairColor = {0.3f, 0.2f, 0.1f, 1};
    c.partIds = {500010, 700210};
    c.colorIds = {200700210};
    return c;
}

// A saved background with two placed items.
SaveData::Background SampleBackground(int32_t slotId) {
    SaveData::Background b;
    b.slotId = slotId;
    // The image follows from the slot, 4105 for slot 5, so records of different slots cannot be
    // taken for one another.
    b.backgroundImageId = 4100 + slotId;
    SaveData::Entity letter;
    letter.typeId = 200006702;
    letter.positionX = 10;
    // An angle from 0 up to 360 comes back unchanged, so samples can be compared directly after a
    // restart. A negative one would come back turned into that range.
    letter.rotateAngle = 330;
    // The box starts as a copy, so it shares the position and angle of the letter and differs just
    // in the fields set below.
    SaveData::Entity box = letter;
    box.typeId = 200006705;
    // A negative scale stands for a mirrored item; its sign has to survive storing.
    box.scaleX = -1;
    box.text = "안녕";
    b.entities = {letter, box};
    return b;
}

// The index record of a slot list as it would be stored.
template <typename Record>
std::string IndicesText(int32_t lastSlotId, const std::vector<Record>& list) {
    // The index keeps the order of the list it is given, so comparing this text also checks the
    // order in which records were loaded.
    SaveData::SlotIndices index;
    index.lastSlotId = lastSlotId;
    for (const Record& r : list) index.indices.push_back(r.slotId);
    return index.ToJson().dump();
}

// A value of the store: an integer or a text.
using PrefStoreValue = engine::PrefStore::Value;

// The expected options leave out the layout version, which the test sets itself, and the warnings
// count the log lines about the Option key.
struct OptionCase {
    const char* name;
    const char* stored;
    SaveDataOption expected;
    int warnings;
};

SaveDataOption Options(bool push, bool sound, bool tutorial, int storeVersion = 0,
                       int saveDataVersion = 0, int pictureScale = 0) {
    // Starts from a plain record and not from the wake values, because fields missing from a
    // stored record read as false or 0. That is why the picture scale is 0 here unless given,
    // while its wake value is 1.
    SaveDataOption o;
    o.pictureScale = pictureScale;
    o.push = push;
    o.sound = sound;
    o.tutorial = tutorial;
    o.storeVersion = storeVersion;
    o.saveDataVersion = saveDataVersion;
    return o;
}

// Two fallbacks are told apart. A record that cannot be read at all, or an empty object, leaves
// the wake values; in any other object a missing field becomes false or 0, while a field of the
// wrong kind takes its wake value. So a text for sound gives sound on, but push, which is absent,
// off.
TEST_F(SaveDataTest, OptionCases) {
    // Numbers are checked strictly. 2.0 is not an integer, so newItemVersion falls back with one
    // warning. 4294967296 does not fit 32 bits and 1 is not a boolean, so that row logs two.
    const OptionCase cases[] = {
        {"empty object keeps wake values", "{}", SaveDataOption::WakeValues(), 0},
        {"partial record: missing fields are false or 0", R"({"sound":false})",
         Options(false, false, false), 0},
        {"partial record with one field on", R"({"push":true,"storeVersion":3})",
         Options(true, false, false, 3), 0},
        {"extra fields are ignored", R"({"push":true,"sound":true,"tutorial":false,"x":1})",
         Options(true, true, false), 0},
        {"not JSON", "sound=off", SaveDataOption::WakeValues(), 1},
        {"an array", "[true]", SaveDataOption::WakeValues(), 1},
        {"a field of the wrong kind keeps its wake value", R"({"sound":"no"})",
         Options(false, true, false), 1},
        {"the other fields keep what the store holds",
         R"({"push":true,"sound":false,"tutorial":false,"newItemVersion":2.0,)"
         R"("saveDataVersion":5,"storeVersion":4})",
         Options(true, false, false, 4, 5), 1},
        {"each unreadable field is logged", R"({"tutorial":1,"storeVersion":4294967296})",
         Options(false, false, true), 2},
        {"the picture scale is read back", R"({"pictureScale":2})",
         Options(false, false, false, 0, 0, 2), 0},
        {"a picture scale of the wrong kind keeps its wake value", R"({"pictureScale":"2x"})",
         Options(false, false, false, 0, 0, 1), 1},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once and runs TearDown once more after the loop, so
        // the fixture must bear both being repeated.
        SetUp();
        // Has to be stored before Loaded, since loading is what reads it.
        Prefs().SetString("Option", c.stored);
        SaveData& s = Loaded();
        // Loading brings every save to the current layout version.
        SaveDataOption expected = c.expected;
        expected.saveDataVersion = SaveDataMigration::CurrentVersion;
        EXPECT_EQ(s.option, expected);
        EXPECT_EQ(engine::Log::Count("'Option' does not parse"), c.warnings);
        s.SaveOptions();
        std::vector<std::string> unreadable;
        // The fallback is a plain record and the list of unreadable fields must stay empty, so
        // each value compared really comes from the text just saved.
        EXPECT_EQ(SaveDataOption::FromJson(nlohmann::json::parse(Prefs().GetString("Option")),
                                           SaveDataOption{}, unreadable),
                  expected)
            << "the next save keeps the values read";
        EXPECT_TRUE(unreadable.empty());
        TearDown();
    }
}

TEST_F(SaveDataTest, OptionsReadBeforeTheLoadAreNotReadAgain) {
    Prefs().SetString("Option", R"({"sound":false,"push":"x"})");
    SaveData* s = SaveData::Instance();
    s->LoadOptions();
    EXPECT_FALSE(s->option.sound);
    EXPECT_TRUE(s->option.push) << "the unreadable field keeps its wake value";
    // Changed in memory only. The stored record has no tutorial field, so reading it again would
    // turn this back to false, and the check after the load would fail.
    s->option.tutorial = true;
    s->Load();
    EXPECT_FALSE(s->option.sound);
    EXPECT_TRUE(s->option.tutorial) << "the load keeps the options already read";
    // The bad push field would be logged a second time if the load read the record again.
    EXPECT_EQ(engine::Log::Count("'Option' does not parse"), 1);
    EXPECT_EQ(s->Cookie.Value(), 300) << "the rest still loads";
}

TEST_F(SaveDataTest, OptionIsWrittenAndFlushedBySaveOptions) {
    SaveData& s = Loaded();
    s.option.sound = false;
    s.SaveOptions();
    EXPECT_FALSE(Prefs().HasStagedWrites());
    std::vector<std::string> unreadable;
    // The text in the store is parsed instead of trusting the member, which shows that SaveOptions
    // wrote the change to sound.
    EXPECT_EQ(SaveDataOption::FromJson(nlohmann::json::parse(Prefs().GetString("Option")),
                                       SaveDataOption{}, unreadable),
              s.option);
    EXPECT_TRUE(unreadable.empty());
}

TEST_F(SaveDataTest, IntegerSetCases) {
    struct Case {
        const char* stored;
        std::vector<int32_t> members;
        bool warns;
    };
    // Members keep their stored order, and a duplicate keeps its first place, so [5,5,2] reads as
    // 5, 2. One bad member rejects the whole list: "2" as a text, 1.5, or 2147483648, which is one
    // more than 32 bits hold. An empty object passes as an empty set without a warning, but an
    // object with a field does not.
    const Case cases[] = {
        {"{}", {}, false},          {"[]", {}, false},       {"[7,1,4]", {7, 1, 4}, false},
        {"[5,5,2]", {5, 2}, false}, {"[1,\"2\"]", {}, true}, {"[1.5]", {}, true},
        {"[1,", {}, true},          {"{\"a\":1}", {}, true}, {"[2147483648]", {}, true},
    };
    // Paired by position with the array of sets in the loop below, so a new set has to be added at
    // the same place in both, and the loop's count raised with it.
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
            // The key is searched together with its quotes, so a warning about a longer key that
            // contains this one is not counted.
            EXPECT_EQ(engine::Log::Count(std::string("'") + keys[i] + "' does not parse"),
                      c.warns ? 1 : 0)
                << keys[i];
        }
        TearDown();
    }
}

// Whether a date is stored decides if the progress is read, not whether the date is valid. With no
// date the stored 3 and 9 give way to 1 and 1; beside a damaged date they are kept, and the date
// itself reads as 0.
TEST_F(SaveDataTest, AttendanceValuesNeedAStoredAttendanceDate) {
    struct Case {
        const char* name;
        std::optional<std::string> date;
        bool setIdIsText;
        int64_t ticks;
        int32_t setId, index;
        bool warnsDate;
    };
    const Case cases[] = {
        {"no date: the stored values are ignored", std::nullopt, false, 0, 1, 1, false},
        {"a date: both values load", "638700000000000000", false, 638700000000000000, 3, 9, false},
        {"a damaged date counts as never set, the progress stays", "-5", false, 0, 3, 9, true},
        {"a damaged date beside a damaged set id", "12a", true, 0, 1, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.date) Prefs().SetString("LastAttendanceDate", *c.date);
        // The same number stored as a text is of the wrong kind for this key, so the set id falls
        // back to 1 while the index beside it still loads as 9.
        if (c.setIdIsText)
            Prefs().SetString("AttendanceSetId", "3");
        else
            Prefs().SetInt("AttendanceSetId", 3);
        Prefs().SetInt("AttendanceIndex", 9);
        SaveData& s = Loaded();
        EXPECT_EQ(s.LastAttendanceDate.Ticks(), c.ticks);
        EXPECT_EQ(s.AttendanceSetId.Value(), c.setId);
        EXPECT_EQ(s.AttendanceIndex.Value(), c.index);
        // In the row without a date this shows the seeded 3 being overwritten by 1: the value in
        // use reaches the store even when it did not come from there.
        EXPECT_EQ(Prefs().GetInt("AttendanceSetId"), c.setId) << "the subscription writes it";
        EXPECT_EQ(Prefs().GetInt("AttendanceIndex"), c.index);
        EXPECT_EQ(engine::Log::Count("'LastAttendanceDate' does not parse"), c.warnsDate ? 1 : 0);
        EXPECT_EQ(engine::Log::Count("'AttendanceSetId' does not parse"), c.setIdIsText ? 1 : 0);
        TearDown();
    }
}

TEST_F(SaveDataTest, EveryValidStoredValueIsReadBackAtLoad) {
    // Apart from the layout version, each field differs from what a first start holds, so a field
    // that was not read would show. The version is the current one, so that no migration rewrites
    // the record.
    const std::string option =
        R"({"push":false,"sound":false,"tutorial":false,"shareTutorialCompleted":true,)"
        R"("scaleTutorialCompleted":true,"viewedStoryVersion":2,"newItemVersion":3,)"
        R"("saveDataVersion":6,"storeVersion":5,"miniGameHighScore":6,"pictureScale":2})";
    // Each value is written exactly as the save data itself would write it, because the loop at
    // the end also demands that loading leaves the stored text untouched. The slot counters stand
    // past the listed ids, 3 for slot 2 and 6 for slot 5, since they name the next id to give out.
    const std::map<std::string, PrefStoreValue> stored = {
        {"LastAttendanceDate", "638700000000000001"},
        {"LastFreeRandomBoxDate", "638700000000000002"},
        {"LastStoreFreeCookieDate", "638700000000000003"},
        {"AttendanceSetId", 3},
        {"AttendanceIndex", 5},
        {"Clover", 7},
        {"Cookie", 1234},
        {"StarTicket", 9},
        {"Option", option},
        {"AchievedMission", 4},
        {"CompletedMissions", "[1,4]"},
        {"GradationHairs", "[500010]"},
        {"NewObtainedItems", "[700210,1500]"},
        {"VariationColors", "[200800150]"},
        {"PurchasedItems", "[800150,700210]"},
        {"ViewedBoutiqueItems", "[2,3]"},
        {"ViewedItems", "[11]"},
        {"CharacterSlotIndices", R"({"lastSlotId":3,"indices":[2]})"},
        {"Character_2", SampleCharacter(2).ToJson().dump()},
        {"BackgroundSlotIndices", R"({"lastSlotId":6,"indices":[5]})"},
        {"Background_5", SampleBackground(5).ToJson().dump()},
        {"SelectedBackgroundSlotId", 5},
    };
    for (const auto& [key, value] : stored) {
        // The store keeps integers and texts apart, so the setter has to follow the kind held; an
        // integer stored as a text would be refused at load.
        if (const int* number = std::get_if<int>(&value))
            Prefs().SetInt(key, *number);
        else
            Prefs().SetString(key, std::get<std::string>(value));
    }
    SaveData& s = Loaded();
    // Built from the members under the same keys as the seeds. A key added above needs its
    // counterpart here, and the loop reports one that lacks it.
    const std::map<std::string, PrefStoreValue> loaded = {
        {"LastAttendanceDate", s.LastAttendanceDate.ToText()},
        {"LastFreeRandomBoxDate", s.LastFreeRandomBoxDate.ToText()},
        {"LastStoreFreeCookieDate", s.LastStoreFreeCookieDate.ToText()},
        {"AttendanceSetId", s.AttendanceSetId.Value()},
        {"AttendanceIndex", s.AttendanceIndex.Value()},
        {"Clover", s.Clover.Value()},
        {"Cookie", s.Cookie.Value()},
        {"StarTicket", s.StarTicket.Value()},
        {"Option", s.option.ToJson().dump()},
        {"AchievedMission", s.AchievedMission},
        {"CompletedMissions", s.CompletedMissions.ToJsonText()},
        {"GradationHairs", s.GradationHairs.ToJsonText()},
        {"NewObtainedItems", s.NewObtainedItems.ToJsonText()},
        {"VariationColors", s.VariationColors.ToJsonText()},
        {"PurchasedItems", s.PurchasedItems.ToJsonText()},
        {"ViewedBoutiqueItems", s.ViewedBoutiqueItems.ToJsonText()},
        {"ViewedItems", s.ViewedItems.ToJsonText()},
        {"CharacterSlotIndices", IndicesText(s.lastCharacterSlotId, s.characters)},
        {"Character_2", s.characters.at(0).ToJson().dump()},
        {"BackgroundSlotIndices", IndicesText(s.lastBackgroundSlotId, s.backgrounds)},
        {"Background_5", s.backgrounds.at(0).ToJson().dump()},
        {"SelectedBackgroundSlotId", s.mainStudio.selectedBackgroundSlotId},
    };
    for (const auto& [key, value] : stored) {
        // Stops here with the name of the key, where at() would throw without telling which one
        // was missing.
        ASSERT_TRUE(loaded.contains(key)) << key;
        EXPECT_EQ(loaded.at(key), value) << key;
        EXPECT_EQ(Prefs().Get(key), value) << key << " is left as stored";
    }
    EXPECT_FALSE(engine::Log::Contains("does not parse"));
    // The selected id 5 is resolved to the loaded record, not just read back as a number.
    EXPECT_EQ(s.StudioBackground(), SampleBackground(5));
}

TEST_F(SaveDataTest, DamagedValuesAreIgnoredWithOneWarningAndLoadGoesOn) {
    Prefs().SetString("LastAttendanceDate", "-5");
    Prefs().SetInt("AttendanceSetId", 4);
    Prefs().SetString("LastFreeRandomBoxDate", "99999999999999999999");
    Prefs().SetString("LastStoreFreeCookieDate", "12a");
    // The text looks like a number, but the balance is stored as an integer, so it counts as
    // damaged and the balance starts at 300.
    Prefs().SetString("Cookie", "1000");
    Prefs().SetString("Clover", "x");
    // The reverse mistake: an integer where a text record is expected. All options then keep their
    // wake values.
    Prefs().SetInt("Option", 3);
    Prefs().SetString("AchievedMission", "2");
    Prefs().SetString("ViewedItems", "[10,11]");
    SaveData& s = Loaded();
    // One line for each damaged key, and none of the valid keys is in the list. A count of 1 also
    // rules out the same key being logged twice during a load.
    for (const char* key :
         {"LastAttendanceDate", "LastFreeRandomBoxDate", "LastStoreFreeCookieDate", "Cookie",
          "Clover", "Option", "AchievedMission"})
        EXPECT_EQ(engine::Log::Count(std::string("'") + key + "' does not parse"), 1) << key;
    EXPECT_TRUE(s.LastAttendanceDate.IsZero());
    EXPECT_EQ(s.AttendanceSetId.Value(), 4) << "the progress beside a damaged date is kept";
    EXPECT_EQ(s.Cookie.Value(), 300);
    EXPECT_EQ(Prefs().GetInt("Cookie"), 300) << "the damaged value is replaced by the initial one";
    SaveDataOption migrated = SaveDataOption::WakeValues();
    migrated.saveDataVersion = SaveDataMigration::CurrentVersion;
    EXPECT_EQ(s.option, migrated);
    EXPECT_EQ(s.ViewedItems.Members(), (std::vector<int32_t>{10, 11})) << "later keys still load";
    EXPECT_TRUE(engine::Log::Contains("Load SaveData Completed!"));
}

TEST_F(SaveDataTest, ObservablesPersistChangesAndIgnoreUnchangedValues) {
    SaveData& s = Loaded();
    // Loading has already marked the balance as changed, so the flag is cleared for the checks
    // below to mean something.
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
    // Setting the value already held must neither call subscribers nor write. If it wrote, the
    // marker 77 would become 300 again.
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

    // Ends this one subscription. The save data's own subscription, which writes the balance,
    // stays in place.
    counter.Dispose();
    s.Cookie.SetValue(260);
    EXPECT_EQ(calls, 2) << "a disposed subscription is not called";

    for (auto [observable, key] : {std::pair{&s.Clover, "Clover"},
                                   {&s.StarTicket, "StarTicket"},
                                   {&s.AttendanceSetId, "AttendanceSetId"},
                                   {&s.AttendanceIndex, "AttendanceIndex"}}) {
        // 12 differs from the starting values 0 and 1 of these four, so each call is a real change
        // and has to reach the store.
        observable->SetValue(12);
        EXPECT_EQ(Prefs().GetInt(key), 12) << key;
    }
}

// Without a main scene the pending report is thrown away and not put off: the flag is cleared
// although no event goes out, so a scene that appears later does not report this change.
TEST_F(SaveDataTest, CookieReportIsDroppedWithoutAMainScene) {
    SaveData& s = Loaded();
    ASSERT_TRUE(s.isCookieValueDirty) << "the load's own subscription marks it";
    // Events sent during the load would otherwise be found by the check below.
    engine::Services::Get().analytics.ClearEvents();
    s.Update();
    EXPECT_FALSE(s.isCookieValueDirty);
    EXPECT_FALSE(engine::Services::Get().analytics.Find("change_virtual_currency"));
}

TEST_F(SaveDataTest, DatesAreStoredAsTicksOfNow) {
    SaveData& s = Loaded();
    // Taken before the three saves, so each stored date must lie at or after it. The window of
    // five seconds allows for a slow run.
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
    // The member and the store hold the same tick, so the date does not shift when it is read
    // again at the next start.
    EXPECT_EQ(s.LastAttendanceDate.ToText(), Prefs().GetString("LastAttendanceDate"));
}

TEST_F(SaveDataTest, ViewedItemMarksOnceAndPublishesOnce) {
    SaveData& s = Loaded();
    // Declared ahead of its subscription, which writes to it by reference.
    std::vector<int32_t> published;
    Subscription sub =
        s.ViewedItemSubject.Subscribe([&](const int32_t& id) { published.push_back(id); });
    EXPECT_TRUE(s.ViewedItem(700210));
    // False means that the item was already marked; in that case nothing is published, as the
    // single entry in the list shows.
    EXPECT_FALSE(s.ViewedItem(700210));
    EXPECT_EQ(published, std::vector<int32_t>{700210});
    EXPECT_EQ(Prefs().GetString("ViewedItems"), "[700210]");

    std::vector<int32_t> boutique;
    Subscription sub2 =
        s.ViewedBoutiqueItemSubject.Subscribe([&](const int32_t& i) { boutique.push_back(i); });
    // The boutique items have a set and a subject of their own, so marking 3 here does not touch
    // the other list.
    EXPECT_TRUE(s.ViewedBoutiqueItem(3));
    EXPECT_FALSE(s.ViewedBoutiqueItem(3));
    EXPECT_EQ(boutique, std::vector<int32_t>{3});
    EXPECT_FALSE(Prefs().HasStagedWrites());
}

TEST_F(SaveDataTest, ObtainVariationColorOwnsThePartWithoutAnEvent) {
    SaveData& s = Loaded();
    int events = 0;
    Subscription announced =
        s.AnalyticsEvents.Subscribe([&](const SaveData::AnalyticsEvent&) { ++events; });
    std::vector<bool> news;
    Subscription sub =
        s.NewObtainedItemSubject.Subscribe([&](const bool& b) { news.push_back(b); });
    // Takes the variation first and its part second. The part becomes owned too, because a colour
    // could not be worn without it.
    EXPECT_TRUE(s.ObtainVariationColor(200800150, 800150));
    EXPECT_TRUE(s.PurchasedItems.Contains(800150));
    // The mark for new items carries the id of the variation, not that of the part.
    EXPECT_TRUE(s.NewObtainedItems.Contains(200800150));
    EXPECT_EQ(news, std::vector<bool>{true});
    EXPECT_EQ(Prefs().GetString("VariationColors"), "[200800150]");
    EXPECT_EQ(Prefs().GetString("PurchasedItems"), "[800150]");
    EXPECT_EQ(events, 0) << "the part comes with the variation, without a purchase event";

    EXPECT_FALSE(s.ObtainVariationColor(200800150, 800150));
    EXPECT_EQ(news.size(), 1u) << "an owned variation is not marked new again";
    // The repeated call must leave the list of new items as it was; otherwise an item already
    // looked at could be marked new again.
    EXPECT_EQ(s.NewObtainedItems.Count(), 1);
}

TEST_F(SaveDataTest, ObtainGradationHairEvensOutTheWearersSecondColour) {
    SaveData& s = Loaded();
    SaveData::Character wearer;
    wearer.slotId = 1;
    // Wearing 500010 is what makes a character a wearer. The second one below wears 500011 and
    // must keep its second colour.
    wearer.partIds = {500010, 700210};
    wearer.hairColor = {0.2f, 0.3f, 0.4f, 1};
    wearer.subHairColor = {0.9f, 0.1f, 0.1f, 1};
    SaveData::Character other = wearer;
    other.slotId = 2;
    other.partIds = {500011};
    SaveData::Character second = wearer;
    second.slotId = 3;
    // A hair colour of its own shows that each wearer takes its own first colour and not that of
    // the first wearer found.
    second.hairColor = {0.5f, 0.5f, 0.5f, 1};
    // Put straight into memory, so no character record is stored yet. A record found in the store
    // later was therefore written by the call under test.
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
    // A character that was not changed is not written.
    EXPECT_FALSE(Prefs().HasKey("Character_2"));
    EXPECT_TRUE(s.NewObtainedItems.Contains(500010));
    EXPECT_EQ(Prefs().GetString("GradationHairs"), "[500010]");
}

TEST_F(SaveDataTest, IsGradaitionColorCases) {
    SaveData& s = Loaded();
    // Makes hair 42 one whose gradation is owned, without going through the purchase.
    s.GradationHairs.Add(42);
    struct Case {
        PartType type;
        int32_t id, shopIndex, setId;
        bool gradation, expected;
    };
    // For a hair part one reason is enough: a shop index, a set, the part's own flag, or its id
    // among the owned gradations. The last row has all of these on a Top and is still false, so
    // the part type is checked as well.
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
    // The walk has to tell what kind of item an id is, so both tables are loaded first: 1500 and
    // 200006702 are backgrounds, and each colour row names a variation and the part it belongs to.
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
    // The walk goes through the list in order and removes what belongs to the tapped item. For
    // 800150 in the third row it drops 100800150, then meets 800150 itself, drops it and stops, so
    // 200800150 stays. In the fourth row 900800150 is in no table, so it is left in place and the
    // walk goes on.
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
        // The reset for each row leaves the two data tables loaded; the rows depend on that.
        SetUp();
        SaveData& s = Loaded();
        // Adding to the set changes memory only, so a stored key found after the call shows that
        // the call wrote it.
        for (int32_t id : c.before) s.NewObtainedItems.Add(id);
        std::vector<bool> news;
        Subscription sub =
            s.NewObtainedItemSubject.Subscribe([&](const bool& b) { news.push_back(b); });
        EXPECT_EQ(s.ViewedNewObtainedItem(c.tapped), c.result);
        EXPECT_EQ(s.NewObtainedItems.Members(), c.after);
        // One false is published however many ids were removed, and nothing when none was.
        EXPECT_EQ(news, c.result ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(Prefs().HasKey("NewObtainedItems"), c.result);
        if (c.result)
            EXPECT_EQ(Prefs().GetString("NewObtainedItems"),
                      IntSet(s.NewObtainedItems).ToJsonText());
        TearDown();
    }
    // The tables are static, so the rows of this test are taken out for the tests that follow.
    BackgroundData::LoadData("");
    ColorVariationData::LoadData("");
}

TEST_F(SaveDataTest, MissionsAndPurchasesWithTheirAnnouncement) {
    SaveData& s = Loaded();
    s.MissionAchieved(4);
    EXPECT_EQ(Prefs().GetInt("AchievedMission"), 4);
    // Completing adds the reward to the balance, 300 + 25 = 325, and the balance is stored with
    // it.
    s.MissionCompleted(4, 25);
    EXPECT_TRUE(s.CompletedMissions.Contains(4));
    EXPECT_EQ(s.Cookie.Value(), 325);
    EXPECT_EQ(Prefs().GetInt("Cookie"), 325);
    std::vector<std::string> events;
    // Subscribed after the missions, so the list holds events of the purchases alone.
    Subscription sub = s.AnalyticsEvents.Subscribe([&](const SaveData::AnalyticsEvent& e) {
        events.push_back(e.name + " " + e.parameter + "=" + e.value);
    });
    // The second argument asks for the announcement. Both parts become owned either way.
    s.PurchaseItem(700210, true);
    s.PurchaseItem(700211, false);
    EXPECT_EQ(Prefs().GetString("PurchasedItems"), "[700210,700211]");
    EXPECT_FALSE(Prefs().HasStagedWrites());
    EXPECT_EQ(events, std::vector<std::string>{"purchase_item item_id=700210"})
        << "only a purchase that asks for it is announced";
}

TEST_F(SaveDataTest, CurrencyDebugActionsChangeTheBalances) {
    SaveData& s = Loaded();
    // Pointers to members let one loop cover the three balances; each row ties the action, the
    // member and the store key together.
    const struct {
        const char* action;
        StoredInt SaveData::*currency;
        const char* key;
    } cases[] = {{"set-cookie", &SaveData::Cookie, "Cookie"},
                 {"set-clover", &SaveData::Clover, "Clover"},
                 {"set-star-ticket", &SaveData::StarTicket, "StarTicket"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        std::string error;
        EXPECT_TRUE(DebugActions::Run(c.action, {"1234"}, error)) << error;
        EXPECT_EQ((s.*c.currency).Value(), 1234);
        EXPECT_EQ(Prefs().GetInt(c.key), 1234);
        // In turn no argument, text after the digits, one argument too many, and a number beyond
        // 32 bits. Each must fail with a message, and the balance must still be 1234 afterwards.
        for (const std::vector<std::string>& bad :
             {std::vector<std::string>{}, {"12x"}, {"1", "2"}, {"99999999999"}}) {
            error.clear();
            EXPECT_FALSE(DebugActions::Run(c.action, bad, error));
            EXPECT_FALSE(error.empty());
        }
        EXPECT_EQ((s.*c.currency).Value(), 1234);
    }
    std::string error;
    EXPECT_FALSE(DebugActions::Run("no-such-action", {}, error));
}

TEST_F(SaveDataTest, SetPrefDebugActionWritesTheStoreAndTheNextLoadReadsIt) {
    SaveData& s = Loaded();
    std::string error;
    // The text after the key goes in as written, quotes and spaces kept.
    EXPECT_TRUE(DebugActions::Run("set-pref", {}, R"(Option {"sound": false})", error)) << error;
    // A value that is a whole number is stored as an integer. The balance would not load from a
    // text.
    EXPECT_TRUE(DebugActions::Run("set-pref", {}, "StarTicket 17", error)) << error;
    EXPECT_TRUE(DebugActions::Run("set-pref", {}, "VariationColors [300000101, 2]", error));
    EXPECT_FALSE(Prefs().HasStagedWrites());
    EXPECT_EQ(Prefs().GetString("Option"), R"({"sound": false})");
    EXPECT_EQ(Prefs().GetInt("StarTicket"), 17);
    EXPECT_EQ(s.StarTicket.Value(), 0) << "this run keeps what it read";
    // Loading again reads the store anew into the same object. Until then the action has changed
    // the store but not the members.
    s.Load();
    EXPECT_EQ(s.StarTicket.Value(), 17);
    EXPECT_TRUE(s.VariationColors.Contains(300000101));
    // A key without a value is refused, as is a text of blanks.
    for (const char* bad : {"", "OnlyAKey", "  "}) {
        error.clear();
        EXPECT_FALSE(DebugActions::Run("set-pref", {}, bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(SaveDataTest, SaveBatchFlushesTheWritesOfOneOperationOnce) {
    SaveData& s = Loaded();
    {
        // While a batch lives, writes are staged and not flushed. The variation alone touches
        // several keys, and they go out together with the balances when the outer batch ends.
        SaveBatch batch;
        s.Cookie.SetValue(260);
        s.ObtainVariationColor(300000101, 101);
        {
            SaveBatch inner;
            s.StarTicket.SetValue(3);
        }
        EXPECT_TRUE(Prefs().HasStagedWrites()) << "an inner batch leaves the flush to the outer";
    }
    EXPECT_FALSE(Prefs().HasStagedWrites());
    EXPECT_EQ(Prefs().GetInt("Cookie"), 260);
    EXPECT_EQ(Prefs().GetInt("StarTicket"), 3);
    EXPECT_EQ(Prefs().GetString("VariationColors"), "[300000101]");
}

TEST_F(SaveDataTest, SlotIdsCountFromOneAndAreNeverGivenOutAgain) {
    SaveData& s = Loaded();
    for (int i = 0; i < 3; ++i) {
        // A record without an id gets the next one, together with a default name and memo built
        // for it.
        SaveData::Character saved = s.SaveCharacterSlot(SaveData::Character{});
        EXPECT_EQ(saved.slotId, i + 1);
        EXPECT_EQ(saved.name, "Character_" + std::to_string(i + 1));
        EXPECT_EQ(saved.description, "Memo");
        if (i == 0)
            EXPECT_EQ(Prefs().GetString("CharacterSlotIndices"),
                      R"({"lastSlotId":2,"indices":[1]})");
    }
    // Removing a slot deletes its record and its entry in the index but leaves the counter at 4.
    // The counter names the next id, so 2 is not given out a second time.
    s.RemoveCharacterSlot(2);
    EXPECT_EQ(Prefs().GetString("CharacterSlotIndices"), R"({"lastSlotId":4,"indices":[1,3]})");
    EXPECT_FALSE(Prefs().HasKey("Character_2"));
    EXPECT_EQ(s.SaveCharacterSlot(SaveData::Character{}).slotId, 4) << "never 2 again";
    std::vector<int32_t> newestFirst;
    // This list runs from the newest to the oldest, while the member it is made from keeps the
    // order of saving.
    for (const SaveData::Character& c : s.CharacterSlots()) newestFirst.push_back(c.slotId);
    EXPECT_EQ(newestFirst, (std::vector<int32_t>{4, 3, 1}));

    // The copy carries the id of an existing slot, so saving it replaces that record where it
    // stands and gives out no new id.
    SaveData::Character renamed = s.characters[0];
    renamed.name = "Mina";
    renamed.partIds = {500011};
    EXPECT_EQ(s.SaveCharacterSlot(renamed).name, "Mina") << "a saved record keeps what it carries";
    EXPECT_EQ(s.characters[0], renamed) << "and its place";
    EXPECT_FALSE(Prefs().HasStagedWrites());

    EXPECT_TRUE(s.IsBackgroundSlotsEmpty());
    SaveData::Background background = SampleBackground(0);
    background.slotId = 0;
    SaveData::Background saved = s.SaveBackgroundSlot(background);
    EXPECT_EQ(saved.slotId, 1);
    EXPECT_EQ(saved.entities, background.entities) << "a new background keeps its fields";
    s.RemoveBackgroundSlot(1);
    // The only background was just removed, yet the next id is 2: the counter does not start over
    // when the list is empty.
    EXPECT_EQ(s.SaveBackgroundSlot(background).slotId, 2);
    EXPECT_EQ(Prefs().GetString("BackgroundSlotIndices"), R"({"lastSlotId":3,"indices":[2]})");
    auto first = s.GetBackgroundSaveData(2);
    auto second = s.GetBackgroundSaveData(2);
    ASSERT_TRUE(first && second);
    // Changing one copy must not reach the other, so a caller may edit what it gets without
    // altering the save.
    first->entities.clear();
    EXPECT_EQ(second->entities.size(), 2u) << "each call returns a record of its own";
    EXPECT_FALSE(s.GetBackgroundSaveData(1));

    // Everything comes back in the same order after a restart.
    const std::vector<SaveData::Character> characters = s.characters;
    // The characters were copied beforehand, since this destroys the object that holds them.
    TearDownKeepingStore();
    SaveData& again = Loaded();
    EXPECT_EQ(again.characters, characters);
    // Four ids were given out, so the counter stands at 5 although three characters remain.
    EXPECT_EQ(again.lastCharacterSlotId, 5);
    EXPECT_EQ(again.lastBackgroundSlotId, 3);
    ASSERT_EQ(again.backgrounds.size(), 1u);
    EXPECT_EQ(again.backgrounds[0].slotId, 2);
}

TEST_F(SaveDataTest, DamagedSlotRecordsAreLeftOutAndKeptAsStored) {
    Prefs().SetString("CharacterSlotIndices", R"({"lastSlotId":5,"indices":[1,2,3,4]})");
    Prefs().SetString("Character_1", SampleCharacter(1).ToJson().dump());
    // This record is valid JSON with a field of the wrong kind; the next one is cut off in the
    // middle. Both are left out of the list with a warning each, and loading goes on to slot 4.
    Prefs().SetString("Character_2", R"({"slotId":2,"partIds":"x"})");
    Prefs().SetString("Character_3", R"({"slotId":3,"name":"cut)");
    Prefs().SetString("Character_4", SampleCharacter(4).ToJson().dump());
    SaveData& s = Loaded();
    ASSERT_EQ(s.characters.size(), 2u);
    EXPECT_EQ(s.characters[0].slotId, 1);
    EXPECT_EQ(s.characters[1].slotId, 4);
    EXPECT_EQ(engine::Log::Count("'Character_2' does not parse"), 1);
    EXPECT_EQ(engine::Log::Count("'Character_3' does not parse"), 1);

    // The new id comes from the counter and not from the number of readable records, which would
    // lead to an id in use.
    EXPECT_EQ(s.SaveCharacterSlot(SaveData::Character{}).slotId, 5);
    // Only slot 4 leaves the index, where the new 5 follows the two unreadable ids. The counter
    // has moved on to 6.
    s.RemoveCharacterSlot(4);
    EXPECT_EQ(Prefs().GetString("Character_2"), R"({"slotId":2,"partIds":"x"})");
    EXPECT_EQ(Prefs().GetString("Character_3"), R"({"slotId":3,"name":"cut)");
    EXPECT_EQ(Prefs().GetString("CharacterSlotIndices"), R"({"lastSlotId":6,"indices":[1,2,3,5]})")
        << "the unreadable slots stay listed in their places";

    // A record mended later comes back in its place, not as the newest.
    Prefs().SetString("Character_2", SampleCharacter(2).ToJson().dump());
    TearDownKeepingStore();
    SaveData& again = Loaded();
    ASSERT_EQ(again.characters.size(), 3u);
    EXPECT_EQ(again.characters[0].slotId, 1);
    EXPECT_EQ(again.characters[1].slotId, 2);
    EXPECT_EQ(again.characters[2].slotId, 5);
    // One mended by saving it under its id takes its place in the list at once.
    SaveData::Character mended = SampleCharacter(3);
    mended.slotId = 3;
    // Id 3 is listed in the index but has no record in memory, so the mended one is put between 2
    // and 5. The index text stays the same, as the slot never left it.
    again.SaveCharacterSlot(mended);
    ASSERT_EQ(again.characters.size(), 4u);
    EXPECT_EQ(again.characters[2].slotId, 3);
    EXPECT_EQ(Prefs().GetString("CharacterSlotIndices"), R"({"lastSlotId":6,"indices":[1,2,3,5]})");
}

TEST_F(SaveDataTest, ADamagedIndexIsRebuiltFromTheStoredRecords) {
    Prefs().SetString("CharacterSlotIndices", "{\"lastSlotId\":");
    // Stored with 7 ahead of 3, while the rebuilt list is in ascending order of id.
    Prefs().SetString("Character_7", SampleCharacter(7).ToJson().dump());
    Prefs().SetString("Character_3", SampleCharacter(3).ToJson().dump());
    // The ending is not a number, so this key does not count as a slot when the index is rebuilt.
    Prefs().SetString("Character_x", "{}");
    // The counter 1 lies behind the listed slot 4. It has to move to 5, or a later save would
    // reach id 4 and overwrite that record.
    Prefs().SetString("BackgroundSlotIndices", R"({"lastSlotId":1,"indices":[4]})");
    Prefs().SetString("Background_4", SampleBackground(4).ToJson().dump());
    SaveData& s = Loaded();
    EXPECT_EQ(engine::Log::Count("'CharacterSlotIndices' does not parse"), 1);
    ASSERT_EQ(s.characters.size(), 2u);
    EXPECT_EQ(s.characters[0].slotId, 3);
    EXPECT_EQ(s.characters[1].slotId, 7);
    // The counter was lost with the index, so it restarts one past the highest stored id, 7.
    EXPECT_EQ(s.SaveCharacterSlot(SaveData::Character{}).slotId, 8)
        << "no stored record is overwritten";
    EXPECT_EQ(s.SaveBackgroundSlot(SaveData::Background{}).slotId, 5)
        << "a counter behind a listed id moves past it";
}

TEST_F(SaveDataTest, MainStudioAndPlacedCharactersComeBackAtLoad) {
    SaveData& s = Loaded();
    SaveData::Background studio = s.SaveBackgroundSlot(SampleBackground(0));
    s.SaveSelectedBackgroundSlotId(studio.slotId);
    EXPECT_EQ(Prefs().GetInt("SelectedBackgroundSlotId"), studio.slotId);
    std::vector<SaveData::Entity> placed = SampleBackground(1).entities;
    placed[0].typeId = 1;
    // Stored as given, and in memory it stays -90. After the restart it reads as 270, the same
    // direction within one full turn.
    placed[1].rotateAngle = -90;
    s.SavePlacedObjects(placed);
    // The file is written in the background, so the test has to wait before it closes the run and
    // reads the file again.
    ASSERT_TRUE(s.WaitForPlacedObjects());
    EXPECT_EQ(s.mainStudio.entities, placed);

    TearDownKeepingStore();
    SaveData& again = Loaded();
    EXPECT_EQ(again.mainStudio.selectedBackgroundSlotId, studio.slotId);
    // The studio follows the selected id to the saved record, so both the id and the record must
    // have survived.
    EXPECT_EQ(again.StudioBackground(), studio);
    placed[1].rotateAngle = 270;
    EXPECT_EQ(again.mainStudio.entities, placed);

    // A selected slot that no longer exists starts a new studio background.
    again.RemoveBackgroundSlot(studio.slotId);
    TearDownKeepingStore();
    // The selected id is still stored, but its record is gone, so there is no background to
    // return.
    EXPECT_FALSE(Loaded().StudioBackground());
}

TEST_F(SaveDataTest, ADamagedPlacedObjectsFileIsSetAsideAndTheStudioStartsEmpty) {
    // What lies in the file's place, made by `make`, and what the log says of it. Nothing is
    // read from a folder, a device or a FIFO (the FIFO would hang the start, /dev/zero would
    // fill the memory), nor from a file larger than any real studio.
    const auto write = [](std::string bytes) {
        // The text is captured by value, because the returned function is called long after the
        // outer one has ended.
        return [bytes](const std::filesystem::path& path) {
            std::ofstream(path, std::ios::binary) << bytes;
        };
    };
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    } cases[] = {
        {"empty", write(""), "(it is empty)"},
        {"magic only", write("MBE1"), "(its contents fail the check)"},
        {"other bytes", write("not a file of placed characters at all"),
         "(its contents fail the check)"},
        {"folder", [](const auto& path) { std::filesystem::create_directory(path); }, "(a folder)"},
        {"link to /dev/zero",
         [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "(a device)"},
        {"link to nothing",
         [](const auto& path) { std::filesystem::create_symlink(path.string() + ".gone", path); },
         "(a link to nothing)"},
        {"FIFO", [](const auto& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "(a FIFO)"},
        {"too large",
         [](const auto& path) {
             std::ofstream(path, std::ios::binary) << "MBE1";
             // Makes the file one byte longer than the limit without writing all those bytes. It
             // starts with the right mark, so its size is what gets it refused.
             std::filesystem::resize_file(path, PlacedObjectsFile::MaxFileBytes + 1);
         },
         "more than the"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::filesystem::path path = SaveData::PlacedObjectsPath();
        c.make(path);
        // symlink_status looks at the link itself and not at what it leads to. The kind noted here
        // is compared after the move, so a link has to arrive as a link.
        const auto kind = std::filesystem::symlink_status(path).type();
        SaveData& s = Loaded();
        EXPECT_TRUE(s.mainStudio.entities.empty());
        EXPECT_EQ(engine::Log::Count("Entities.gd is damaged ("), 1);
        EXPECT_EQ(engine::Log::Count(c.reason), 1);
        EXPECT_EQ(engine::Log::Count("; set aside as Entities.gd.damaged-"), 1);
        // Asked through symlink_status for the same reason: a plain exists() follows links and
        // would call a link to nothing absent even if it still lay there.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)));
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().filename().string().starts_with("Entities.gd.damaged-")) {
                ++aside;
                EXPECT_EQ(std::filesystem::symlink_status(entry.path()).type(), kind)
                    << "set aside as it was";
                std::filesystem::remove_all(entry.path());
            }
        // Exactly one file is set aside per damaged start.
        EXPECT_EQ(aside, 1);
        TearDown();
    }
    // A file set aside keeps its bytes.
    SetUp();
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before the load looks at it.
    std::ofstream(SaveData::PlacedObjectsPath(), std::ios::binary) << "MBE1 damaged";
    Loaded();
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        std::ifstream in(entry.path(), std::ios::binary);
        if (entry.path().filename().string().starts_with("Entities.gd.damaged-"))
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "MBE1 damaged");
    }
}

TEST_F(SaveDataTest, TextsThatAreNotUtf8NeverStopASave) {
    SaveData& s = Loaded();
    SaveData::Character character = s.SaveCharacterSlot({});
    // These two bytes are an overlong form, which UTF-8 forbids. Each bad byte is replaced by its
    // own U+FFFD, so two of them come back.
    character.name = "Ann\xC0\xAF";
    // First a surrogate spelled as three bytes, then a code point above U+10FFFF spelled as four.
    // They come back as three and four replacement characters, with the word between them
    // untouched.
    character.description = "\xED\xA0\x80note\xF4\x90\x80\x80";
    s.SaveCharacterSlot(character);
    SaveData::Background background;
    SaveData::Entity box;
    box.text = "hi\xFF";
    background.entities.push_back(box);
    s.SaveBackgroundSlot(background);
    EXPECT_FALSE(Prefs().HasStagedWrites());

    // The replacement shows after a restart, since the stored text is what was made valid.
    TearDownKeepingStore();
    SaveData& again = Loaded();
    ASSERT_EQ(again.characters.size(), 1u);
    EXPECT_EQ(again.characters[0].name, "Ann\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(
        again.characters[0].description,
        "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDnote\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    ASSERT_EQ(again.backgrounds.size(), 1u);
    EXPECT_EQ(again.backgrounds[0].entities.at(0).text, "hi\xEF\xBF\xBD");
}

TEST_F(SaveDataTest, AbsurdStoredValuesAreClampedWithOneLineNamingTheKey) {
    SaveData::Character character;
    character.slotId = 1;
    // More than ten million letters, of which a load keeps the first 16.
    character.name = std::string(10 << 20, 'n');
    character.description = "ok";
    SaveData::Background background;
    background.slotId = 1;
    SaveData::Entity far;
    // Positions are held within 100000 either way, and scales to a size from 0.01 to 100 with
    // their sign kept. So -1e-9 becomes -0.01 and 3e20 becomes 100.
    far.positionX = 1e30f;
    far.positionY = -1e30f;
    far.scaleX = -1e-9f;
    far.scaleY = 3e20f;
    background.entities.push_back(far);
    Prefs().SetInt("Cookie", -1);
    Prefs().SetInt("StarTicket", -100);
    Prefs().SetInt("Clover", -5);
    Prefs().SetString("Character_1", character.ToJson().dump());
    Prefs().SetString("CharacterSlotIndices", R"({"indices":[1],"lastSlotId":2})");
    Prefs().SetString("Background_1", background.ToJson().dump());
    Prefs().SetString("BackgroundSlotIndices", R"({"indices":[1],"lastSlotId":2})");
    ASSERT_TRUE(Prefs().Flush());
    SaveData::Entity broken;
    // Values that are not finite cannot be moved to a nearest limit, so they fall back to position
    // 0 and scale 1. The scale of 0 is finite and is raised to 0.01.
    broken.positionX = std::numeric_limits<float>::quiet_NaN();
    broken.positionY = std::numeric_limits<float>::infinity();
    broken.scaleX = -std::numeric_limits<float>::infinity();
    broken.scaleY = 0;
    SaveData::Entity fine;
    fine.typeId = 1;
    fine.positionX = -250;
    fine.scaleX = -1.2f;
    std::string error;
    // Written directly to the file, past the save data, so that the bad values are really in it.
    // The valid entry comes first, which is why the log names the other one [1].
    ASSERT_TRUE(PlacedObjectsFile::Write(SaveData::PlacedObjectsPath(), {fine, broken}, error));
    TearDownKeepingStore();

    SaveData& s = Loaded();
    EXPECT_EQ(s.Cookie.Value(), 0);
    EXPECT_EQ(s.StarTicket.Value(), 0);
    EXPECT_EQ(s.Clover.Value(), 0);
    ASSERT_EQ(s.characters.size(), 1u);
    EXPECT_EQ(s.characters[0].name, std::string(16, 'n'));
    EXPECT_EQ(s.characters[0].description, "ok");
    ASSERT_EQ(s.backgrounds.size(), 1u);
    const SaveData::Entity& clamped = s.backgrounds[0].entities.at(0);
    EXPECT_EQ(clamped.positionX, 100000.0f);
    EXPECT_EQ(clamped.positionY, -100000.0f);
    EXPECT_EQ(clamped.scaleX, -0.01f) << "the mirroring is kept";
    EXPECT_EQ(clamped.scaleY, 100.0f);
    ASSERT_EQ(s.mainStudio.entities.size(), 2u);
    EXPECT_EQ(s.mainStudio.entities[0], fine) << "valid values are kept as they are";
    const SaveData::Entity& placed = s.mainStudio.entities[1];
    EXPECT_EQ(placed.positionX, 0);
    EXPECT_EQ(placed.positionY, 0);
    // The angle was not damaged and is not named in the log; clamping touches just the fields that
    // need it.
    EXPECT_EQ(placed.rotateAngle, 0);
    EXPECT_EQ(placed.scaleX, 1);
    EXPECT_EQ(placed.scaleY, 0.01f);
    // One line per key, naming it.
    const struct {
        const char* key;
        const char* fields;
    } lines[] = {
        {"'Cookie' is -1", ""},
        {"'StarTicket' is -100", ""},
        {"'Clover' is -5", ""},
        {"'Character_1' holds fields out of range", "(name)"},
        {"'Background_1' holds fields out of range",
         "(entities[0].positionX, entities[0].positionY, entities[0].scaleX, entities[0].scaleY)"},
        {"'Entities.gd' holds fields out of range",
         "([1].positionX, [1].positionY, [1].scaleX, [1].scaleY)"},
    };
    for (const auto& line : lines) {
        EXPECT_EQ(engine::Log::Count(line.key), 1) << line.key;
        // The fields must follow the key text in the same line. For the balances there are none,
        // and the expected count of 0 says that their line does not go on with a space after the
        // number.
        EXPECT_EQ(engine::Log::Count(std::string(line.key) + " " + line.fields),
                  *line.fields ? 1 : 0)
            << line.key;
    }
    EXPECT_EQ(Prefs().GetInt("Cookie"), 0) << "the clamped balance is what is kept";
}

TEST_F(SaveDataTest, NpcFriendshipsAreReadAndWrittenByNpc) {
    SaveData& s = Loaded();
    // An unknown id gives a record made on the spot at level 1 with no experience. It is kept
    // nowhere until it is saved.
    SaveData::NpcFriendship fresh = s.GetNpcFriendshipData(3);
    EXPECT_EQ(fresh.npcId, 3);
    EXPECT_EQ(fresh.level, 1);
    EXPECT_EQ(fresh.exp, 0);
    EXPECT_FALSE(Prefs().HasKey("NpcFriendship_3")) << "reading writes nothing";
    fresh.level = 2;
    fresh.exp = 15;
    fresh.remainTextIds = {4, 5};
    s.SaveNpcFriendship(fresh);
    EXPECT_FALSE(Prefs().HasStagedWrites());
    // Compared as a whole record, so the list of remaining texts has to come back along with the
    // level and experience.
    EXPECT_EQ(s.GetNpcFriendshipData(3), fresh);
    // The level is a text here, so the record is not used and a new one at level 1 is returned.
    // The stored text stays as it is, as with damaged slots.
    Prefs().SetString("NpcFriendship_4", R"({"npcId":4,"level":"2"})");
    EXPECT_EQ(s.GetNpcFriendshipData(4).level, 1);
    EXPECT_EQ(engine::Log::Count("'NpcFriendship_4' does not parse"), 1);
    EXPECT_EQ(Prefs().GetString("NpcFriendship_4"), R"({"npcId":4,"level":"2"})");
}

TEST_F(SaveDataTest, DamagedNpcFriendshipLevelsAreReadInRange) {
    SaveData& s = Loaded();
    struct Case {
        const char* stored;
        int32_t level;
        int32_t exp;
    };
    // The level is raised to at least 1 and the experience to at least 0, each on its own: level 0
    // with 40 becomes level 1 with 40. A high level such as 13 is not lowered here.
    for (const Case& c : {Case{R"({"npcId":5,"level":0,"exp":40})", 1, 40},
                          Case{R"({"npcId":5,"level":-3,"exp":-30})", 1, 0},
                          Case{R"({"npcId":5,"level":4,"exp":-1})", 4, 0},
                          Case{R"({"npcId":5,"level":13,"exp":0})", 13, 0}}) {
        Prefs().SetString("NpcFriendship_5", c.stored);
        const SaveData::NpcFriendship read = s.GetNpcFriendshipData(5);
        EXPECT_EQ(read.level, c.level) << c.stored;
        EXPECT_EQ(read.exp, c.exp) << c.stored;
    }
    // Three of the four records needed correcting, and each logs one line, even the second, where
    // both fields were too low.
    EXPECT_EQ(engine::Log::Count("read as at least level 1"), 3);
}

}  // namespace
