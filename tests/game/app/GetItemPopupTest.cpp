/*
 * Drives a GetItemPopup built from its shipped layout through three forms of Open: a single
 * sprite, a list of sprites with a day number, and a cookie count with a day number. The tests
 * open the same instance again and again, often without closing it in between, so anything an
 * earlier opening leaves behind shows up in the next checks. They also follow the callback handed
 * to Open, from the way the popup is closed to what a later opening does with it.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GetItemPopup.h"
#include "app/ShellEvents.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/scene/RectTransform.h"
#include "game/app/MessageBoxFixture.h"

namespace {

class GetItemPopupTest : public MessageBoxFixture {
  protected:
    void SetUp() override {
        // The base fixture comes first: it opens the packages and makes the canvas that Build
        // needs.
        MessageBoxFixture::SetUp();
        popup = Build<GetItemPopup>("GetItemPopup");
        // A fatal failure in SetUp keeps the test body from running, so the tests use popup
        // without checking it for null.
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(GetItemPopup::Instance(), popup);
        for (const char* name : {"icon_hair_front_080", "icon_top_010", "icon_hat_070"}) {
            icons.push_back(AssetLoader::GetItemIconSprite(name));
            ASSERT_NE(icons.back(), nullptr) << name;
        }
    }
    // The first `count` icons in loading order. The count must not exceed the three that SetUp
    // loads, or the end iterator runs past the vector.
    std::vector<std::shared_ptr<engine::Sprite>> First(size_t count) const {
        return {icons.begin(), icons.begin() + static_cast<long>(count)};
    }
    GetItemPopup* popup = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> icons;
};

// Opens every ordered pair of cases, each kind after itself included, 6 x 6 = 36 in all. The
// second opening must hide what the first one showed: "cookies on day 0" after "three day items"
// has to turn off both items and the day.
TEST_F(GetItemPopupTest, EachKindShowsItsGroups) {
    struct Case {
        const char* name;
        std::function<void(GetItemPopup&)> open;
        bool item1, item2, day, cookie;
        // Null where the day group is hidden; its text is then not compared.
        const char* dayText;
    };
    const std::vector<Case> cases = {
        {"single item", [this](auto& p) { p.Open(icons[0], 1.5f, "Got", true); }, true, false,
         false, false, nullptr},
        {"one day item", [this](auto& p) { p.Open(First(1), 1.25f, 7, "Got", false, nullptr); },
         true, false, true, false, "DAY 7"},
        {"two day items", [this](auto& p) { p.Open(First(2), 1.25f, 14, "Got", false, nullptr); },
         true, true, true, false, "DAY 14"},
        {"three day items", [this](auto& p) { p.Open(First(3), 1.25f, 21, "Got", false, nullptr); },
         true, true, true, false, "DAY 21"},
        {"cookies on day 0", [](auto& p) { p.Open(10, 0, "Got", nullptr); }, false, false, false,
         true, nullptr},
        {"cookies on day 1", [](auto& p) { p.Open(10, 1, "Got", nullptr); }, false, false, true,
         true, "DAY 1"},
    };
    for (const Case& before : cases)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(before.name) + " then " + c.name);
            before.open(*popup);
            c.open(*popup);
            EXPECT_EQ(Shown(popup->item1), c.item1);
            EXPECT_EQ(Shown(popup->item2), c.item2);
            EXPECT_EQ(popup->attendanceDay->ActiveInHierarchy(), c.day);
            EXPECT_EQ(popup->cookie->ActiveInHierarchy(), c.cookie);
            if (c.dayText) EXPECT_EQ(popup->dayText->GetText(), c.dayText);
            EXPECT_EQ(popup->message->GetText(), "Got");
            // Two openings and one close leave an entry on the popup stack. No check here reads
            // the stack, and the base TearDown resets it.
            popup->Close();
        }
}

// The first opening asks for the gradient and gets a material; the second passes false and must
// take that material away again, not just leave it unset.
TEST_F(GetItemPopupTest, ItemPicturesTakeTheScaleAndTheGradientFlag) {
    popup->Open(icons[0], 1.5f, "Got", true);
    EXPECT_EQ(popup->item1->GetSprite(), icons[0]);
    EXPECT_FLOAT_EQ(popup->item1->Rect().LocalScale().x, 1.5f);
    ASSERT_NE(popup->item1->GetMaterial(), nullptr);
    popup->Open(First(2), 1.25f, 7, "Got", false, nullptr);
    EXPECT_EQ(popup->item1->GetMaterial(), nullptr);
    EXPECT_EQ(popup->item2->GetSprite(), icons[1]);
    EXPECT_FLOAT_EQ(popup->item2->Rect().LocalScale().y, 1.25f);
}

TEST_F(GetItemPopupTest, CookieCountIsSizedToItsText) {
    popup->Open(12345, 0, "Got", nullptr);
    EXPECT_EQ(popup->cookieCount->GetText(), "12345");
    // Kept as a copy, so the width for five digits can still be compared after the popup resizes
    // the text for "7".
    const engine::Vec2 size = popup->cookieCount->Rect().Size();
    EXPECT_FLOAT_EQ(size.x, popup->cookieCount->PreferredWidth());
    EXPECT_FLOAT_EQ(size.y, popup->cookieCount->PreferredHeight());
    popup->Open(7, 0, "Got", nullptr);
    EXPECT_LT(popup->cookieCount->Rect().Size().x, size.x);
}

TEST_F(GetItemPopupTest, CallbackRunsAfterEveryCloseAndAnOpeningReplacesIt) {
    struct Case {
        const char* name;
        std::function<void(GetItemPopup&)> close;
    };
    const std::vector<Case> cases = {
        {"close button", [](auto& p) { Click(p.closeButton); }},
        {"back key", [](auto&) { ReleaseBackKey(); }},
        {"close", [](auto& p) { p.Close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The opening over an open popup below leaves one entry on the stack.
        PopupManager::ResetOpenedPopups();
        std::vector<std::string> calls;
        // Notes the popup's state at the moment of the call: "closed" shows that the callback runs
        // only once the popup has closed.
        popup->Open(50, 3, "Got", [&] { calls.push_back(popup->IsOpened() ? "open" : "closed"); });
        c.close(*popup);
        EXPECT_EQ(calls, std::vector<std::string>{"closed"});
        EXPECT_TRUE(PopupManager::OpenedPopups().empty());
        // Callbacks are not cleared: the next opening replaces them (the single item's reports
        // the part-getting mission's progress).
        Subscription progress =
            ShellEvents::MissionProgress.Subscribe([&](const MissionKind& kind) {
                calls.push_back(kind == MissionKind::GetParts ? "get parts" : "other");
            });
        // This callback must never run, because the next opening comes before any close. The list
        // therefore goes from "closed" straight to "get parts", with no "day items" between them.
        popup->Open(First(1), 1.25f, 7, "Got", false, [&] { calls.push_back("day items"); });
        popup->Open(icons[0], 1.5f, "Got", false);
        c.close(*popup);
        EXPECT_EQ(calls, (std::vector<std::string>{"closed", "get parts"}));
    }
}

// Close must be done with its own work before it runs the callback, or it would hide the popup
// that the callback has just opened. The second opening passes no callback, so the next Close ends
// the chain.
TEST_F(GetItemPopupTest, ACallbackMayOpenThePopupAgain) {
    popup->Open(10, 0, "First", [this] { popup->Open(20, 0, "Second", nullptr); });
    popup->Close();
    EXPECT_TRUE(popup->IsOpened());
    EXPECT_EQ(popup->message->GetText(), "Second");
    EXPECT_EQ(popup->cookieCount->GetText(), "20");
    popup->Close();
    EXPECT_FALSE(popup->IsOpened());
}

}  // namespace
