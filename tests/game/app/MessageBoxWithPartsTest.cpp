/*
 * Opens a message box that shows item sprites and checks which widgets appear and what its answers
 * run. SetUp builds one box and loads three icons for each test; the table cases inside a test
 * share that box, and each case ends with it closed. Callbacks are judged by the strings they
 * append, which also tell whether the box was still open.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/app/MessageBoxFixture.h"
#include "app/MessageBoxWithParts.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"

namespace {

class MessageBoxWithPartsTest : public MessageBoxFixture {
  protected:
    void SetUp() override {
        MessageBoxFixture::SetUp();
        box = Build<MessageBoxWithParts>("MessageBoxWithParts");
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(MessageBoxWithParts::Instance(), box);
        for (const char* name : {"icon_top_010", "icon_bottom_070", "icon_hat_070"}) {
            icons.push_back(AssetLoader::GetItemIconSprite(name));
            ASSERT_NE(icons.back(), nullptr) << name;
        }
    }
    // Copies the leading icons into a new vector. The count must stay within the three that SetUp
    // loads, as the end iterator is not checked.
    std::vector<std::shared_ptr<engine::Sprite>> First(size_t count) const {
        return {icons.begin(), icons.begin() + static_cast<long>(count)};
    }
    MessageBoxWithParts* box = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> icons;
};

TEST_F(MessageBoxWithPartsTest, ShowsTheFirstTwoPicturesAndTheBonusBadge) {
    struct Case {
        size_t sprites;
        bool bonus, gradation;
        bool item2Shown;
    };
    // The row with 3 sprites shows that a third one is left out: item1 holds icons[0] and item2
    // holds icons[1]. The last row has one sprite and a bonus, so the badge does not depend on a
    // second picture.
    for (const Case& c : std::vector<Case>{{1, false, false, false},
                                           {2, true, true, true},
                                           {3, false, true, true},
                                           {1, true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.sprites) + (c.bonus ? " bonus" : ""));
        box->Open(First(c.sprites), "Take them?", c.gradation, c.bonus, nullptr, nullptr);
        EXPECT_TRUE(Shown(box->item1));
        EXPECT_EQ(box->item1->GetSprite(), icons[0]);
        EXPECT_FLOAT_EQ(box->item1->Rect().LocalScale().x, MessageBoxWithParts::ItemScale);
        EXPECT_EQ(box->item1->GetMaterial() != nullptr, c.gradation);
        EXPECT_EQ(Shown(box->item2), c.item2Shown);
        if (c.item2Shown) EXPECT_EQ(box->item2->GetSprite(), icons[1]);
        EXPECT_EQ(Shown(box->bonus), c.bonus);
        EXPECT_EQ(box->message->GetText(), "Take them?");
        box->Close();
    }
}

TEST_F(MessageBoxWithPartsTest, AnswersRunAfterCloseAndOtherClosesRunNothing) {
    struct Case {
        const char* name;
        std::function<void(MessageBoxWithParts&)> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"yes", [](auto& b) { Click(b.yesButton); }, {"yes"}},
        {"no", [](auto& b) { Click(b.noButton); }, {"no"}},
        {"back key", [](auto&) { ReleaseBackKey(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        // Each callback asks the box for its state when it runs, so a plain "yes" or "no" in the
        // list proves that the box had closed first.
        box->Open(
            First(2), "Take them?", false, false,
            [&] { calls.push_back(box->IsOpened() ? "yes while open" : "yes"); },
            [&] { calls.push_back(box->IsOpened() ? "no while open" : "no"); });
        c.act(*box);
        EXPECT_FALSE(box->IsOpened());
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(MessageBoxWithPartsTest, WithoutPicturesTheBoxStillOpens) {
    box->Open({}, "Nothing", false, false, nullptr, nullptr);
    EXPECT_TRUE(box->IsOpened());
    EXPECT_FALSE(Shown(box->item1));
    EXPECT_FALSE(Shown(box->item2));
    EXPECT_EQ(engine::Log::Count("MessageBoxWithParts: opened without an item picture"), 1);
}

}  // namespace
