/*
 * Exercises a yes/no message box in its three ways of opening: a notice with a close button, a
 * confirmation with two callbacks, and a purchase that shows a part or a background item. The
 * overload of Open decides the title, the widgets and the callbacks. One box built by SetUp is
 * reopened within a test, so many checks look for leftovers of an earlier opening: widgets,
 * callbacks or worn parts. Callbacks report through the shared calls list.
 */
#include <functional>
#include <string>
#include <vector>

#include "game/app/MessageBoxFixture.h"
#include "app/MessageBoxYesNo.h"
#include "character/Character.h"
#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace {

class MessageBoxYesNoTest : public MessageBoxFixture {
  protected:
    void SetUp() override {
        MessageBoxFixture::SetUp();
        box = Build<MessageBoxYesNo>("MessageBoxYesNo");
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(MessageBoxYesNo::Instance(), box);
        ASSERT_NE(box->character, nullptr);
    }
    // A part of the shipped table with (or without) colour-variation rows.
    static const PartsData* PartWithVariations(bool withVariations) {
        // For each part the inner loop stops at its first matching variation row, and the first
        // part whose result equals the request is returned. Null means the table has no such part,
        // so callers assert on it before use.
        for (int i = 0; i < PartsData::Size(); ++i) {
            const PartsData* part = PartsData::At(i);
            bool has = false;
            for (int j = 0; j < ColorVariationData::Size() && !has; ++j)
                has = ColorVariationData::At(j)->PartTypeId == part->TypeId;
            if (has == withVariations) return part;
        }
        return nullptr;
    }
    static BackgroundData Item(BackgroundType type) {
        BackgroundData item;
        // The id and the icon name reappear in the log text that the missing picture test counts,
        // so they must change together with it.
        item.TypeId = 42;
        item.BackgroundType = type;
        item.IconName = "icon_none";
        item.ResourceName = "bg_none";
        return item;
    }

    MessageBoxYesNo* box = nullptr;
    std::vector<std::string> calls;
    MessageBoxYesNo::Action Record(const std::string& what) {
        // The text is copied into the closure because the box runs the action after the argument
        // is gone; the list is reached through the fixture.
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(MessageBoxYesNoTest, EachKindShowsItsWidgetsAndMessage) {
    struct Case {
        const char* name;
        std::function<void(MessageBoxYesNo&)> open;
        bool messageOnly, messageWithImage, wallet, character, backgroundImage, objectImage,
            closeButton, answers;
        const char* title;
    };
    const PartsData* part = PartWithVariations(true);
    ASSERT_NE(part, nullptr);
    // The items are named locals because the table's lambdas capture them by reference and run
    // later, inside the loops.
    const BackgroundData picture = Item(BackgroundType::BackgroundImage);
    const BackgroundData letter = Item(BackgroundType::Alphabet);
    const BackgroundData object = Item(BackgroundType::Object);
    const BackgroundData textBox = Item(BackgroundType::TextBox);
    // Among the background rows only the item's type differs: BackgroundImage fills
    // backgroundImage, while Alphabet, Object and TextBox share objectImage. The confirmation row
    // passes two nulls and still gets its answer buttons, so the kind follows from the overload
    // and not from the callbacks being set.
    const std::vector<Case> cases = {
        {"notice", [](auto& b) { b.Open("M"); }, true, false, false, false, false, false, true,
         false, "Notice"},
        {"confirmation", [](auto& b) { b.Open("M", nullptr, nullptr); }, true, false, false, false,
         false, false, false, true, "Confirm"},
        {"part", [&](auto& b) { b.Open("M", *part, nullptr); }, false, true, true, true, false,
         false, false, true, "Purchase"},
        {"picture", [&](auto& b) { b.Open("M", picture, nullptr); }, false, true, true, false, true,
         false, false, true, "Purchase"},
        {"letter", [&](auto& b) { b.Open("M", letter, nullptr); }, false, true, true, false, false,
         true, false, true, "Purchase"},
        {"object", [&](auto& b) { b.Open("M", object, nullptr); }, false, true, true, false, false,
         true, false, true, "Purchase"},
        {"text box", [&](auto& b) { b.Open("M", textBox, nullptr); }, false, true, true, false,
         false, true, false, true, "Purchase"},
    };
    // Each kind after every other, so that no kind relies on what the one before left.
    for (const Case& before : cases)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(before.name) + " then " + c.name);
            // The earlier kind is not closed, so the second Open must switch over a visible box.
            // With 7 kinds this makes 49 pairs, a kind after itself included.
            before.open(*box);
            c.open(*box);
            EXPECT_TRUE(box->IsOpened());
            EXPECT_EQ(Shown(box->messageOnly), c.messageOnly);
            EXPECT_EQ(Shown(box->messageWithImage), c.messageWithImage);
            EXPECT_EQ(Shown(box->wallet), c.wallet);
            EXPECT_EQ(Shown(box->character), c.character);
            EXPECT_EQ(Shown(box->backgroundImage), c.backgroundImage);
            EXPECT_EQ(Shown(box->objectImage), c.objectImage);
            EXPECT_EQ(Shown(box->closeButton), c.closeButton);
            EXPECT_EQ(Shown(box->noButton), c.answers);
            EXPECT_EQ(Shown(box->yesButton), c.answers);
            EXPECT_EQ((c.messageOnly ? box->messageOnly : box->messageWithImage)->GetText(), "M");
            EXPECT_EQ(box->title->GetText(), c.title);
            box->Close();
        }
}

TEST_F(MessageBoxYesNoTest, AnswersRunAfterCloseAndOtherClosesRunNothing) {
    struct Case {
        const char* name;
        std::function<void(MessageBoxYesNo&)> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"yes", [](auto& b) { Click(b.yesButton); }, {"yes"}},
        {"no", [](auto& b) { Click(b.noButton); }, {"no"}},
        {"back key", [](auto&) { ReleaseBackKey(); }, {}},
        {"close", [](auto& b) { b.Close(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        box->Open(
            "Sure?", [this] { calls.push_back(box->IsOpened() ? "yes while open" : "yes"); },
            [this] { calls.push_back(box->IsOpened() ? "no while open" : "no"); });
        c.act(*box);
        EXPECT_FALSE(box->IsOpened());
        EXPECT_FALSE(box->GetNode()->ActiveSelf());
        EXPECT_EQ(calls, c.expected);
        EXPECT_TRUE(PopupManager::OpenedPopups().empty());
    }
}

TEST_F(MessageBoxYesNoTest, NoticeCloseButtonRunsNothing) {
    box->Open("A", Record("yes"), Record("no"));
    // The notice takes over while the confirmation is still open; its close button must not reach
    // the recorded yes or no.
    box->Open("Notice");
    Click(box->closeButton);
    EXPECT_FALSE(box->IsOpened());
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageBoxYesNoTest, PurchaseKindsClearAnEarlierRejectAndReplaceSubmit) {
    const PartsData* part = PartWithVariations(false);
    ASSERT_NE(part, nullptr);
    const BackgroundData object = Item(BackgroundType::Object);
    box->Open("Save?", Record("save"), Record("leave"));
    box->Close();
    // This Open has no reject argument, so pressing No runs nothing only if the earlier "leave"
    // was dropped. Here the box was closed in between; the part purchase below replaces an open
    // one.
    box->Open("Buy?", object, Record("buy object"));
    Click(box->noButton);
    EXPECT_TRUE(calls.empty());
    box->Open("Save?", Record("save"), Record("leave"));
    box->Open("Buy?", *part, Record("buy part"));
    Click(box->noButton);
    EXPECT_TRUE(calls.empty());
    box->Open("Buy?", *part, Record("buy part"));
    Click(box->yesButton);
    EXPECT_EQ(calls, std::vector<std::string>{"buy part"});
}

TEST_F(MessageBoxYesNoTest, ACallbackMayOpenTheBoxAgain) {
    // Works because the box closes before it runs the answer. Were the order reversed, the close
    // would hide the second message and the stack would not hold one entry.
    box->Open(
        "First?", [this] { box->Open("Second"); }, nullptr);
    Click(box->yesButton);
    EXPECT_TRUE(box->IsOpened());
    EXPECT_EQ(box->messageOnly->GetText(), "Second");
    EXPECT_TRUE(Shown(box->closeButton));
    EXPECT_EQ(PopupManager::OpenedPopups().size(), 1u);
}

TEST_F(MessageBoxYesNoTest, PreviewWearsThePartInItsFirstVariationOrNone) {
    for (bool withVariations : {true, false}) {
        SCOPED_TRACE(withVariations ? "with variations" : "without variations");
        const PartsData* part = PartWithVariations(withVariations);
        ASSERT_NE(part, nullptr);
        // Zero stands for no variation, and the search ends at the first matching row with a
        // non-zero id. The last check of the loop confirms that zero turns up exactly when the
        // part has no rows.
        int32_t first = 0;
        for (int i = 0; i < ColorVariationData::Size() && first == 0; ++i)
            if (ColorVariationData::At(i)->PartTypeId == part->TypeId)
                first = ColorVariationData::At(i)->ColorVariationId;
        box->Open("Buy?", *part, nullptr);
        EXPECT_TRUE(box->character->IsEquipItem(part->PartType, part->TypeId));
        EXPECT_EQ(box->character->GetEquipItemColorId(part->PartType, part->TypeId), first);
        EXPECT_EQ(first == 0, !withVariations);
    }
}

TEST_F(MessageBoxYesNoTest, PreviewDropsThePartsOfTheLastOpening) {
    const PartsData* first = PartsData::At(0);
    const PartsData* other = nullptr;
    // The second part must be of another type, since one of the same type could push the first out
    // by taking its place. With different types, the first one vanishes only if the preview is
    // reset.
    for (int i = 1; i < PartsData::Size() && !other; ++i)
        if (PartsData::At(i)->PartType != first->PartType) other = PartsData::At(i);
    ASSERT_NE(other, nullptr);
    box->Open("Buy?", *first, nullptr);
    box->Open("Buy?", *other, nullptr);
    EXPECT_FALSE(box->character->IsEquipItem(first->PartType, first->TypeId));
    EXPECT_TRUE(box->character->IsEquipItem(other->PartType, other->TypeId));
}

TEST_F(MessageBoxYesNoTest, MissingPictureLeavesTheImageEmptyAndTheBoxOpen) {
    const BackgroundData object = Item(BackgroundType::Object);
    box->Open("Buy?", object, nullptr);
    EXPECT_TRUE(box->IsOpened());
    EXPECT_EQ(box->objectImage->GetSprite(), nullptr);
    EXPECT_EQ(engine::Log::Count("no picture 'icon_none' for background item 42"), 1);
}

TEST_F(MessageBoxYesNoTest, WalletFollowsTheCookieBalance) {
    SaveData* saveData = SaveData::Instance();
    ASSERT_NE(saveData, nullptr);
    EXPECT_EQ(box->walletText->GetText(), std::to_string(saveData->Cookie.Value()));
    // The box is never opened in this test, so the text follows the balance by itself and not
    // through Open.
    saveData->Cookie.SetValue(1234);
    EXPECT_EQ(box->walletText->GetText(), "1234");
}

}  // namespace
