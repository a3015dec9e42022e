#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameStatics.h"
#include "character/Character.h"
#include "character/Parts.h"
#include "data/AssetLoader.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "support/GameFolders.h"
#include "support/TempFolder.h"

// The build's packages opened once per test program; per test a fresh world with the character
// template from the entities package, reset to the default figure. The node given as `parent`
// lets the picture tests put the figure on a canvas.
class CharacterFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Log::SetConsole(false);
        GameFolders::Use(DataFolder().Path());
        engine::Services& services = engine::Services::Get();
        services.appInfo.SetSystemMemoryMB(4096);
        GameStatics::ResetAll();
        AssetLoader::Initialize();
    }
    static void TearDownTestSuite() {
        engine::World::Reset();
        GameStatics::ResetAll();
        GameFolders::Forget();
        engine::Services& services = engine::Services::Get();
        services.appInfo.SetSystemMemoryMB(0);
    }
    void SetUp() override {
        engine::World::Reset();
        SaveData::InitializeSingleton();
        character = MakeCharacter(nullptr);
        ASSERT_NE(character, nullptr);
    }
    void TearDown() override { engine::World::Reset(); }

    // A new character from the template under `parent`, reset to the default figure.
    static Character* MakeCharacter(engine::Node* parent) {
        const nlohmann::json* layout = AssetLoader::GetEntity("Character");
        if (!layout) return nullptr;
        engine::Node* root = engine::LayoutLoader::Instantiate(*layout, parent, "Character");
        if (!root) return nullptr;
        Character* c = root->GetComponent<Character>();
        if (c) c->ResetAllParts();
        return c;
    }
    // The table record of a part; fails the test when the shipped table lacks it.
    static const PartsData& Part(int32_t typeId) {
        const PartsData* p = PartsData::Find(typeId);
        EXPECT_NE(p, nullptr) << "no part " << typeId;
        static const PartsData missing;
        return p ? *p : missing;
    }
    // The node of the character's layer or image `name`.
    engine::Node* Layer(const std::string& name) const {
        return character->GetNode()->FindDescendant(name);
    }
    // True when the layer `name` is shown.
    bool Shown(const std::string& name) const {
        engine::Node* n = Layer(name);
        return n && n->ActiveSelf();
    }
    // The image of a slot renderer, or null.
    engine::Image* SlotImage(PartType type) const {
        Parts* p = character->GetPartItem(type);
        return p ? p->image.Get() : nullptr;
    }
    // The sprite name an image shows; empty for none.
    static std::string SpriteName(const engine::Image* image) {
        return image && image->GetSprite() ? image->GetSprite()->Name() : "";
    }
    // Puts on a part by id.
    bool Wear(int32_t typeId, int32_t colorVariationId = 0) {
        const PartsData& p = Part(typeId);
        return character->ChangePartsItem(p.PartType, p, colorVariationId);
    }

    Character* character = nullptr;

  private:
    static engine::TempFolder& DataFolder() {
        static engine::TempFolder folder;
        return folder;
    }
};
