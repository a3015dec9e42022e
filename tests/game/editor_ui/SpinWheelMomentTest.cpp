/*
 * Drives the main menu, the editor and the character slots, and listens to the spin-wheel moments
 * they announce through ShellEvents. The first test records them with its own subscriber; the
 * second sends them to the real offer and varies the play clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/ShellEvents.h"
#include "economy/SpinWheelMenu.h"
#include "editor_ui/CharacterSlot.h"
#include "editor_ui/EditMenu.h"
#include "editor_ui/MainMenu.h"
#include "game/scene/ManipulationFixture.h"
#include "persistence/SaveData.h"

namespace {

// A feature that only subscribes to the shell's spin-wheel moment, as the offer does, hears all
// seven moments without any shell header knowing it.
class SpinWheelMomentTest : public ManipulationFixture {};

TEST_F(SpinWheelMomentTest, TheSevenMomentsReachASubscriber) {
    std::vector<SpinWheelOpenType> heard;
    // The handler writes to heard by reference, so heard is declared before the subscription and
    // outlives it. The subscription is kept in a variable for the whole test.
    Subscription subscription = ShellEvents::SpinWheelMoment.Subscribe(
        [&heard](const SpinWheelOpenType& type) { heard.push_back(type); });
    engine::World& world = engine::World::Instance();
    MainMenu* mainMenu = world.FindObjectsOfType<MainMenu>(true).at(0);
    EditMenu* editMenu = world.FindObjectsOfType<EditMenu>(true).at(0);

    mainMenu->OnClickedCharacterButton();
    mainMenu->OnClickedBackgroundButton();
    mainScene->CreateNewCharacter();
    Frames(2);
    editMenu->Exit();
    mainScene->CreateNewBackground();
    Frames(2);
    editMenu->Exit();
    // Stores a character slot so that the reopened character menu has one to click.
    SaveData::Instance()->SaveCharacterSlot({});
    mainMenu->OnClickedCharacterButton();
    Frames(2);
    std::vector<CharacterSlot*> slots = world.FindObjectsOfType<CharacterSlot>();
    ASSERT_FALSE(slots.empty());
    slots[0]->OnClickedAddCharacter();

    using T = SpinWheelOpenType;
    // Eight entries for seven kinds: the character menu is opened a second time to reach the
    // slots, so SelectCharacterMenu appears twice.
    EXPECT_EQ(heard,
              (std::vector<T>{T::SelectCharacterMenu, T::SelectBackgroundMenu,
                              T::EnterEditCharacter, T::ExitEditCharacter, T::EnterEditBackground,
                              T::ExitEditBackground, T::SelectCharacterMenu, T::PlaceCharacter}));
    // Heard moments are not logged as unheard.
    for (const auto& entry : engine::Log::Entries())
        EXPECT_EQ(entry.text.find("no spin-wheel offer yet"), std::string::npos) << entry.text;
}

TEST_F(SpinWheelMomentTest, TheOfferHearsMomentsAndOpensByThePlayClock) {
    SpinWheelMenu* offer = SpinWheelMenu::Instance();
    ASSERT_NE(offer, nullptr);
    struct Case {
        float seconds;
        bool opens;
    };
    // Certain from 300 s on; never in the first 30 s nor with the clock stopped.
    const std::vector<Case> cases = {{0, false}, {29.9f, false}, {300, true}, {-1, false}};
    for (const Case& c : cases) {
        // Opening is a matter of chance, so one try proves little: the cases that must stay closed
        // have to do so for all 20 tries. The clock is set again before each try, so every try
        // sees the time of its case.
        for (int i = 0; i < 20 && !offer->IsOpened(); ++i) {
            mainScene->SetLastSpinWheelTime(c.seconds);
            MainScene::OfferSpinWheelByChance(SpinWheelOpenType::PlaceCharacter);
        }
        EXPECT_EQ(offer->IsOpened(), c.opens) << c.seconds;
        if (c.opens) EXPECT_EQ(offer->logType, "6|10");
        // Closes the offer so that the next case starts with it shut; otherwise its loop would not
        // run at all.
        if (offer->IsOpened()) offer->OnClickedRejectButton();
        // A rejection starts the clock again.
        if (c.opens) EXPECT_EQ(mainScene->LastSpinWheelTime(), 0);
    }
    for (const auto& entry : engine::Log::Entries())
        EXPECT_EQ(entry.text.find("no spin-wheel offer yet"), std::string::npos) << entry.text;
}

}  // namespace
