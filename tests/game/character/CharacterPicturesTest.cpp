#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "CharacterFixture.h"
#include "character/ColorPreset.h"
#include "character/SampleCharacter.h"
#include "engine/render/Canvas.h"
#include "engine/render/MaterialBaker.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "support/PictureFolder.h"

namespace {

// Screen of the pictures: up to four figures side by side, tall hats included.
constexpr int ScreenWidth = 1280, ScreenHeight = 600;
// Figures are drawn at this scale of their 800x1360 template.
constexpr float FigureScale = 0.4f;
const engine::Color Backdrop{0.93f, 0.91f, 0.95f, 1};

// Characters from the shipped template drawn on an off-screen renderer and written as PNG into
// $MIMBREL_PICTURES_DIR (a temporary folder of the test's own when unset).
class CharacterPicturesTest : public CharacterFixture {
  protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video";
        window = SDL_CreateWindow("characters", 0, 0, ScreenWidth, ScreenHeight, SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) GTEST_SKIP() << "no renderer on this machine";
        engine::Renderer::Init(renderer);
        engine::Screen::SetSize(ScreenWidth, ScreenHeight);
        canvas = engine::Node::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Node::Destroy(character->GetNode());
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Renderer::Shutdown();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        engine::Screen::SetSize(1920, 1080);
        CharacterFixture::TearDown();
    }

    // A default figure in column `column` of `columns`.
    Character* Figure(int column, int columns) {
        Character* c = MakeCharacter(canvas);
        engine::RectTransform& rect = c->GetNode()->Rect();
        const float slot = static_cast<float>(ScreenWidth) / columns;
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetAnchoredPosition({slot * (column + 0.5f), ScreenHeight / 2.0f});
        rect.SetLocalScale({FigureScale, FigureScale});
        return c;
    }
    // Draws the left `columns` figure slots.
    static std::shared_ptr<engine::Texture> Draw(int columns) {
        engine::World::Instance().RunEndOfFrame();
        engine::Renderer::CaptureRequest request;
        const float width = static_cast<float>(ScreenWidth) * columns / 4;
        request.width = static_cast<int>(width);
        request.height = ScreenHeight;
        request.source = engine::Rect{0, 0, width, static_cast<float>(ScreenHeight)};
        request.clearColor = Backdrop;
        return engine::Renderer::Capture(request);
    }
    // Draws the left `columns` figure slots and writes them as `name`.
    std::shared_ptr<engine::Texture> Picture(const std::string& name, int columns) const {
        auto shot = Draw(columns);
        if (shot) EXPECT_TRUE(engine::Renderer::SavePng(*shot, (pictures.Path() / name).string()));
        return shot;
    }
    // Mean red, green and blue (0..255) of the picture inside x0..x1, y0..y1 (top-left origin).
    static std::array<double, 3> Mean(const engine::Texture& t, int x0, int y0, int x1, int y1) {
        std::array<double, 3> sum{};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c)
                    sum[c] += t.Pixels()[(size_t(y) * t.Width() + x) * 4 + c];
        const double n = double(x1 - x0) * (y1 - y0);
        return {sum[0] / n, sum[1] / n, sum[2] / n};
    }
    // Sum of the channel differences of two mean colours.
    static double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }
    // Share of the picture's pixels that differ from the backdrop.
    static double Ink(const engine::Texture& t) {
        size_t ink = 0;
        const auto& px = t.Pixels();
        for (size_t i = 0; i < px.size(); i += 4)
            ink +=
                std::abs(px[i] - 237) + std::abs(px[i + 1] - 232) + std::abs(px[i + 2] - 242) > 12;
        return static_cast<double>(ink) / (px.size() / 4);
    }

    engine::PictureFolder pictures;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    engine::Node* canvas = nullptr;
};

TEST_F(CharacterPicturesTest, DefaultAndSampleCharacters) {
    Figure(0, 4);
    Figure(1, 4)->Load(SampleCharacter::Record());
    auto shot = Picture("default_and_sample.png", 2);
    ASSERT_TRUE(shot);
    EXPECT_GT(Ink(*shot), 0.05);
}

TEST_F(CharacterPicturesTest, GradientHair) {
    const engine::Color main = ColorPreset::GradaitionColorPalette[13];
    const engine::Color sub = ColorPreset::GradaitionColorPalette[11];
    for (int i = 0; i < 2; ++i) {
        Character* c = Figure(i, 4);
        c->ChangeHairColor(main, sub);
        const int32_t front = i == 0 ? 500140 : 500080, back = i == 0 ? 600120 : 600070;
        c->ChangePartsItem(PartType::HairFront, Part(front), 0);
        c->ChangePartsItem(PartType::HairBack, Part(back), 0);
        c->ChangePartsItem(PartType::Eye, Part(100010), 0);
        c->ChangePartsItem(PartType::Top, Part(700010), 0);
        c->ChangePartsItem(PartType::Bottom, Part(900060), 0);
        EXPECT_EQ(c->IsEquipGradaitionHair(), i == 1);
    }
    auto shot = Picture("gradient_hair.png", 2);
    ASSERT_TRUE(shot);
    // The gradient hair's locks are darker low down than near the crown; plain hair is even.
    const double plainTop = Distance(Mean(*shot, 88, 212, 92, 216), {0, 0, 0});
    const double plainLow = Distance(Mean(*shot, 88, 318, 92, 322), {0, 0, 0});
    const double gradientTop = Distance(Mean(*shot, 394, 210, 396, 214), {0, 0, 0});
    const double gradientLow = Distance(Mean(*shot, 394, 320, 396, 324), {0, 0, 0});
    EXPECT_GT(gradientTop - gradientLow, 40);
    EXPECT_LT(std::abs(plainTop - plainLow), 15);
}

TEST_F(CharacterPicturesTest, OuterWearOverASleevedTop) {
    const int32_t outers[] = {0, 800041, 800030};
    for (int i = 0; i < 3; ++i) {
        Character* c = Figure(i, 4);
        c->ChangePartsItem(PartType::Top, Part(700010), 100700010);
        c->ChangePartsItem(PartType::Bottom, Part(900060), 0);
        c->ChangePartsItem(PartType::HairFront, Part(500140), 0);
        if (outers[i]) c->ChangePartsItem(PartType::Outer, Part(outers[i]), 0);
    }
    ASSERT_TRUE(Picture("outer_over_sleeve.png", 3));
}

TEST_F(CharacterPicturesTest, PaintedColoursAndThreeVariations) {
    const int32_t variations[] = {0, 100700030, 200700030, 300700030};
    for (int i = 0; i < 4; ++i) {
        Character* c = Figure(i, 4);
        c->ChangePartsItem(PartType::Top, Part(700030), variations[i]);
        c->ChangePartsItem(PartType::Bottom, Part(900060), 0);
        c->ChangePartsItem(PartType::HairFront, Part(500140), 0);
        c->ChangePartsItem(PartType::HairBack, Part(600120), 0);
    }
    auto shot = Picture("variations.png", 4);
    ASSERT_TRUE(shot);
    // Every two figures differ in the chest (colour 1) or the collar (colour 2).
    std::array<double, 3> chest[4], collar[4];
    for (int i = 0; i < 4; ++i) {
        chest[i] = Mean(*shot, 320 * i + 150, 382, 320 * i + 170, 402);
        collar[i] = Mean(*shot, 320 * i + 143, 322, 320 * i + 148, 326);
    }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_GT(std::max(Distance(chest[i], chest[j]), Distance(collar[i], collar[j])), 60)
                << i << " " << j;
}

// Drawing a dressed character again with nothing changed bakes nothing; a hair colour change
// bakes the two hair layers only.
TEST_F(CharacterPicturesTest, RedrawingAnUnchangedCharacterBakesNothing) {
    Character* c = Figure(0, 4);
    c->Load(SampleCharacter::Record());
    engine::MaterialBaker::ResetBakeCount();
    auto first = Draw(1);
    ASSERT_TRUE(first);
    EXPECT_GT(engine::MaterialBaker::BakeCount(), 0u);
    engine::MaterialBaker::ResetBakeCount();
    auto second = Draw(1);
    EXPECT_EQ(engine::MaterialBaker::BakeCount(), 0u);
    EXPECT_EQ(first->Pixels(), second->Pixels());
    c->ChangeHairColor(ColorPreset::UniColorPalette[9]);
    Draw(1);
    EXPECT_EQ(engine::MaterialBaker::BakeCount(), 2u);
}

}  // namespace
