#include <gtest/gtest.h>

#include <map>

#include "engine/render/AtlasRegistry.h"
#include "engine/render/SpriteAtlas.h"

namespace {

// Counts how often the installed handler is asked for each atlas.
class AtlasRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::AtlasRegistry::Clear(); }
    void TearDown() override { engine::AtlasRegistry::Clear(); }
    // Installs a handler that answers `known` with an atlas and everything else with none.
    void InstallHandler(const std::string& known) {
        engine::AtlasRegistry::SetRequestHandler(
            [this, known](const std::string& name, engine::AtlasRegistry::Callback callback) {
                ++asked[name];
                callback(name == known ? std::make_shared<engine::SpriteAtlas>(name) : nullptr);
            });
    }
    std::map<std::string, int> asked;
};

TEST_F(AtlasRegistryTest, AnswersAreKeptUntilAnotherHandlerComes) {
    InstallHandler("UI");
    for (int frame = 0; frame < 20; ++frame) {
        EXPECT_NE(engine::AtlasRegistry::GetAtlas("UI"), nullptr);
        EXPECT_EQ(engine::AtlasRegistry::GetAtlas("Parts"), nullptr);
        EXPECT_EQ(engine::AtlasRegistry::FindSprite("Parts", "body"), nullptr);
    }
    EXPECT_EQ(asked["UI"], 1);
    EXPECT_EQ(asked["Parts"], 1) << "a failed load is not tried again";

    // A new handler (the catalogue taking over from the start screens) may know more.
    InstallHandler("Parts");
    EXPECT_NE(engine::AtlasRegistry::GetAtlas("Parts"), nullptr);
    EXPECT_EQ(asked["Parts"], 2);
    EXPECT_NE(engine::AtlasRegistry::GetAtlas("UI"), nullptr) << "a loaded atlas stays";
    EXPECT_EQ(asked["UI"], 1);

    // An atlas made in code replaces a "none" answer.
    EXPECT_EQ(engine::AtlasRegistry::GetAtlas("Icons"), nullptr);
    engine::AtlasRegistry::Register(std::make_shared<engine::SpriteAtlas>("Icons"));
    EXPECT_NE(engine::AtlasRegistry::GetAtlas("Icons"), nullptr);
    EXPECT_EQ(asked["Icons"], 1);
}

}  // namespace
