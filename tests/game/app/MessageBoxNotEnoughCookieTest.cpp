/*
 * Checks the box that offers cookies when the player has too few: its label row is sized to the
 * text in each language, and the offer callback runs only on yes. The fixture builds one box from
 * its layout per test, and the tests open and close it repeatedly, so each opening has to work
 * after the one before.
 */
#include <functional>
#include <string>
#include <vector>

#include "game/app/MessageBoxFixture.h"
#include "app/MessageBoxNotEnoughCookie.h"
#include "engine/render/Text.h"
#include "engine/scene/RectTransform.h"

namespace {

class MessageBoxNotEnoughCookieTest : public MessageBoxFixture {
  protected:
    void SetUp() override {
        MessageBoxFixture::SetUp();
        box = Build<MessageBoxNotEnoughCookie>("MessageBoxNotEnoughCookie");
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(MessageBoxNotEnoughCookie::Instance(), box);
        // The tests use these two widgets without a check, so a layout that fails to bind them
        // stops here.
        ASSERT_NE(box->buyCookie, nullptr);
        ASSERT_NE(box->addonLayout, nullptr);
    }
    MessageBoxNotEnoughCookie* box = nullptr;
};

TEST_F(MessageBoxNotEnoughCookieTest, AddonRowFitsItsLabelInEveryLanguage) {
    engine::Localization& localization = engine::Services::Get().localization;
    for (const char* language : {"English", "Korean", "Russian"}) {
        SCOPED_TRACE(language);
        localization.SetLanguage(language);
        // Set before the opening, because Open sizes the row from the text the label holds at that
        // moment.
        box->buyCookie->SetText(localization.GetPhrase("Popup/BuyCookie"));
        // Both heights are taken before Open, which may change only the widths.
        const float labelHeight = box->buyCookie->Rect().Size().y;
        const float rowHeight = box->addonLayout->Rect().Size().y;
        box->Open("Too few", nullptr);
        const float preferred = box->buyCookie->PreferredWidth();
        EXPECT_GT(preferred, 0);
        EXPECT_FLOAT_EQ(box->buyCookie->Rect().Size().x, preferred);
        EXPECT_FLOAT_EQ(box->addonLayout->Rect().Size().x,
                        preferred + MessageBoxNotEnoughCookie::AddonMargin);
        EXPECT_FLOAT_EQ(box->buyCookie->Rect().Size().y, labelHeight);
        EXPECT_FLOAT_EQ(box->addonLayout->Rect().Size().y, rowHeight);
        EXPECT_EQ(box->messageOnly->GetText(), "Too few");
        box->Close();
    }
}

TEST_F(MessageBoxNotEnoughCookieTest, OnlyYesRunsTheOfferAfterClosing) {
    struct Case {
        const char* name;
        std::function<void(MessageBoxNotEnoughCookie&)> act;
        int expectedRuns;
    };
    const std::vector<Case> cases = {
        {"yes", [](auto& b) { Click(b.yesButton); }, 1},
        {"no", [](auto& b) { Click(b.noButton); }, 0},
        {"store", [](auto& b) { Click(b.storeButton); }, 0},
        {"back key", [](auto&) { ReleaseBackKey(); }, 0},
        {"close", [](auto& b) { b.Close(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        // Starts as true, so the cases in which the offer never runs pass the check below. When it
        // does run, it takes whether the box had already closed.
        bool closedFirst = true;
        box->Open("Too few", [&] {
            ++runs;
            closedFirst = !box->IsOpened();
        });
        c.act(*box);
        EXPECT_FALSE(box->IsOpened());
        EXPECT_EQ(runs, c.expectedRuns);
        EXPECT_TRUE(closedFirst);
        EXPECT_TRUE(PopupManager::OpenedPopups().empty());
    }
}

TEST_F(MessageBoxNotEnoughCookieTest, AnOpeningReplacesTheOffer) {
    std::vector<std::string> calls;
    box->Open("First", [&] { calls.push_back("first"); });
    box->Close();
    // Closing without yes does not use up the first offer, so this null has to replace it. Yes
    // then runs nothing and must cope with the empty callback.
    box->Open("Second", nullptr);
    Click(box->yesButton);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
