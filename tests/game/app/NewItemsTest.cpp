/*
 * Checks that closing the new-items popup, by its button or by the back key, writes its version to
 * the save options.
 */
#include <string>

#include "game/app/MessageBoxFixture.h"
#include "app/NewItems.h"
#include "persistence/SaveData.h"

namespace {

class NewItemsTest : public MessageBoxFixture {};

TEST_F(NewItemsTest, ClosingSavesTheAnnouncedVersionHoweverItCloses) {
    NewItems* popup = Build<NewItems>("NewItems");
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(NewItems::Instance(), popup);
    EXPECT_GT(popup->version, 0);
    SaveData* saveData = SaveData::Instance();
    ASSERT_NE(saveData, nullptr);
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        saveData->option.newItemVersion = 0;
        saveData->SaveOptions();
        // Raised on each pass, so the second pass cannot succeed on the version that the first one
        // saved.
        popup->version += 1;
        popup->Open();
        EXPECT_EQ(saveData->option.newItemVersion, 0);
        if (byBackKey)
            ReleaseBackKey();
        else
            Click(popup->closeButton);
        EXPECT_FALSE(popup->IsOpened());
        EXPECT_EQ(saveData->option.newItemVersion, popup->version);
        // Reads the stored text itself, since the field alone would also match if the options were
        // never written.
        const std::string stored =
            engine::Services::Get().Prefs().GetString(SaveData::OptionKey, "");
        EXPECT_NE(stored.find("\"newItemVersion\":" + std::to_string(popup->version)),
                  std::string::npos)
            << stored;
    }
}

}  // namespace
