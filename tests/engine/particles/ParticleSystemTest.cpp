/*
 * Steps a ParticleSystem by hand with Simulate and checks how many particles it holds and how
 * their nodes look. Play starts a cycle, bursts and rate create particles, and each particle is
 * shown by a child node named Particle that goes back to a pool when it dies. The fixture sets up
 * one burst of 30 with fixed lifetimes, and tests change these settings before Play. The last
 * tests set the same fields from a layout, where the atlas has to be registered before its sprite
 * is looked up.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/AtlasRegistry.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Reset();
        Log::Clear();
        node = Node::Create("Effect");
        ps = node->AddComponent<ParticleSystem>();
        // This is a reference, so the assignments change the component's own settings.
        auto& s = ps->GetSettings();
        s.rate = 0;
        s.loop = false;
        s.duration = 1;
        // Equal ends of a range rule out chance, so every particle lives exactly half a second.
        s.lifetime = {0.5f, 0.5f};
        s.bursts = {{0, {30, 30}}};
    }
    void TearDown() override {
        World::Reset();
        AtlasRegistry::Clear();
    }
    // Steps of 1/16 s.
    void Run(float seconds) {
        // Adding a half rounds to the nearest whole step: 0.4375 s gives 7 steps.
        const int frames = static_cast<int>(seconds * 16 + 0.5f);
        // A sixteenth is exact in binary, so repeated steps add up without error and tests can
        // check the very step on which something ends.
        for (int i = 0; i < frames; ++i) ps->Simulate(0.0625f);
    }
    int ShownParticles() const {
        int n = 0;
        // Dead particles leave their nodes behind as inactive children, so both name and active
        // state have to match.
        for (auto& c : node->Children()) n += c->Name() == "Particle" && c->ActiveSelf();
        return n;
    }

    Node* node = nullptr;
    ParticleSystem* ps = nullptr;
};

}  // namespace

// The first step creates the particles at age 0. Seven more bring them to 0.4375, still below 0.5,
// and the eighth reaches 0.5 and ends them.
TEST_F(ParticleSystemTest, BurstEmitsItsCountAndParticlesExpireAfterTheirLifetime) {
    ps->Play();
    Run(0.0625f);
    EXPECT_EQ(ps->ParticleCount(), 30);
    EXPECT_EQ(ShownParticles(), 30);
    Run(0.4375f);  // a particle ages from the step after its birth
    EXPECT_EQ(ps->ParticleCount(), 30);
    Run(0.0625f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_EQ(ShownParticles(), 0);
    // The pooled nodes are used again.
    ps->Play();
    Run(0.0625f);
    EXPECT_EQ(ShownParticles(), 30);
    // Still 30 children, not 60, so the second burst took its nodes from the pool.
    EXPECT_EQ(node->ChildCount(), 30u);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ps->GetSettings().maxParticles = 10;
    ps->Play();
    Run(0.0625f);
    // The burst of 30 is cut to 10, and Emit adds nothing while the system is full.
    EXPECT_EQ(ps->ParticleCount(), 10);
    ps->Emit(5);
    EXPECT_EQ(ps->ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, RateEmitsEvenlyUntilTheCycleEnds) {
    auto& s = ps->GetSettings();
    s.bursts.clear();
    s.rate = 16;
    s.lifetime = {10, 10};
    ps->Play();
    Run(0.5f);
    // 16 per second for half a second makes 8. The cycle of one second ends at 16, and the further
    // second adds none.
    EXPECT_EQ(ps->ParticleCount(), 8);
    Run(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 16);
    // Playing ends with the cycle, but the system counts as alive as long as particles remain,
    // here up to 10 s.
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Run(1.0f);
    EXPECT_EQ(ps->ParticleCount(), 16);
}

TEST_F(ParticleSystemTest, LoopingCyclesRepeatTheirBursts) {
    auto& s = ps->GetSettings();
    s.loop = true;
    s.duration = 0.5f;
    s.lifetime = {10, 10};
    s.bursts = {{0, {5, 5}}, {0.25f, {1, 1}}};
    ps->Play();
    Run(1.25f);
    // With a cycle of 0.5 s, the bursts of 5 fall at 0, 0.5 and 1, those of 1 at 0.25, 0.75 and
    // 1.25. The last is due exactly at the end of the run and counts.
    EXPECT_EQ(ps->ParticleCount(), 3 * 5 + 3 * 1);
    // One long step crosses several cycles.
    ps->Simulate(1.0f);
    // The step from 1.25 to 2.25 takes in bursts at 1.5, 1.75, 2 and 2.25, which add 5 + 1 + 5 +
    // 1. None is skipped or fired twice.
    EXPECT_EQ(ps->ParticleCount(), 18 + 2 * 6);
}

TEST_F(ParticleSystemTest, MotionFollowsSpeedDirectionAndGravity) {
    auto& s = ps->GetSettings();
    s.bursts = {{0, {1, 1}}};
    s.speed = {100, 100};
    s.direction = 0;
    s.gravity = 64;
    s.lifetime = {2, 2};
    s.rotationSpeed = {90, 90};
    ps->Play();
    Run(0.0625f);  // born this step at the pivot
    Run(0.5f);
    Node* p = node->FindChild("Particle");
    ASSERT_NE(p, nullptr);
    // Half a second at speed 100 in direction 0 is 50 along x. The birth step adds no movement.
    EXPECT_NEAR(p->Rect().AnchoredPosition().x, 50, 1e-3);
    // Positive gravity pulls towards negative y.
    EXPECT_LT(p->Rect().AnchoredPosition().y, 0);
    // 90 degrees per second for half a second.
    EXPECT_NEAR(p->Rect().LocalRotation(), 45, 1e-3);
}

TEST_F(ParticleSystemTest, SizeAndColourChangeOverLife) {
    auto& s = ps->GetSettings();
    s.bursts = {{0, {1, 1}}};
    s.lifetime = {1, 1};
    s.size = {20, 20};
    s.sizeOverLife = {{0, 1}, {1, 0}};
    s.startColor = {1, 0, 0, 1};
    s.colorOverLife = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    ps->Play();
    Run(0.0625f);
    Run(0.5f);
    Node* p = node->FindChild("Particle");
    ASSERT_NE(p, nullptr);
    // At half of its life the size factor is halfway from 1 to 0, so 20 becomes 10.
    EXPECT_NEAR(p->Rect().SizeDelta().x, 10, 1e-3);
    auto* image = p->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    // The colour over life multiplies the start colour: alpha is 1 * 0.5, and green stays 0 * 1 =
    // 0.
    EXPECT_NEAR(image->GetColor().a, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(image->GetColor().g, 0);
    // Particles must not catch pointer hits meant for what lies beneath them.
    EXPECT_FALSE(image->RaycastTarget());
}

TEST_F(ParticleSystemTest, ShapesKeepBirthPlacesInside) {
    auto& s = ps->GetSettings();
    // Without speed a particle stays where it was born, so its position shows the birth place.
    s.speed = {0, 0};
    s.bursts = {{0, {50, 50}}};
    s.shape = ParticleSystem::Shape::Circle;
    s.radius = 40;
    ps->Play();
    Run(0.0625f);
    for (auto& c : node->Children()) EXPECT_LE(c->Rect().AnchoredPosition().Length(), 40.001f);
    // Clears the circle's particles, which could lie outside the flat rectangle tested next.
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    s.shape = ParticleSystem::Shape::Rect;
    s.rectSize = {100, 10};
    ps->Play();
    Run(0.0625f);
    for (auto& c : node->Children()) {
        if (!c->ActiveSelf()) continue;
        // The rectangle is centred on the node, so 100 by 10 reaches 50 to either side and 5 up
        // and down.
        EXPECT_LE(std::abs(c->Rect().AnchoredPosition().x), 50.001f);
        EXPECT_LE(std::abs(c->Rect().AnchoredPosition().y), 5.001f);
    }
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveAndStopWithClearRemovesThem) {
    ps->GetSettings().rate = 16;
    ps->Play();
    Run(0.25f);
    const int alive = ps->ParticleCount();
    ps->Stop();
    Run(0.125f);
    // Rate 16 would have added two more in this time. Nobody dies either, as the oldest particles
    // are well short of 0.5 s.
    EXPECT_EQ(ps->ParticleCount(), alive);
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, LayoutFieldsAndTheAtlasSprite) {
    auto atlas = std::make_shared<SpriteAtlas>("UI");
    atlas->Add(
        std::make_shared<Sprite>("star", nullptr, engine::Rect{0, 0, 8, 8}, Vec2{}, Vec2{8, 8}));
    // Done before the layout is loaded, so the names UI and star can be resolved.
    AtlasRegistry::Register(atlas);
    Node* root =
        LayoutLoader::InstantiateText(R"({"name": "Happy", "components": [{"type": "ParticleSystem",
        "atlas": "UI", "sprite": "star", "playOnAwake": true, "loop": false, "duration": 1, "rate": 0,
        "bursts": [{"time": 0, "count": [4, 4]}], "shape": "circle", "radius": 10, "lifetime": [1, 2],
        "speed": [100, 200], "spread": 360, "gravity": 100, "size": 16, "maxParticles": 50,
        "sizeOverLife": [[0, 1], [1, 0.5]], "colorOverLife": [[0, "#FFFFFF"], [1, "#FFFFFF00"]],
        "startColor": "#FFE080", "rotationSpeed": [-90, 90]}]})",
                                      nullptr, "test");
    ASSERT_NE(root, nullptr);
    auto* happy = root->GetComponent<ParticleSystem>();
    ASSERT_NE(happy, nullptr);
    EXPECT_TRUE(happy->IsPlaying()) << "play on awake";
    EXPECT_EQ(happy->GetSettings().shape, ParticleSystem::Shape::Circle);
    EXPECT_EQ(happy->GetSettings().colorOverLife.size(), 2u);
    happy->Simulate(0.1f);
    // The count range [4, 4] makes the burst exact, and time 0 falls into the first step.
    EXPECT_EQ(happy->ParticleCount(), 4);
    auto* image = root->FindChild("Particle")->GetComponent<Image>();
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->Name(), "star");
    root->SetActive(false);
    EXPECT_EQ(happy->ParticleCount(), 0) << "hiding the effect clears it";
}

// A bad value costs just that field: it is logged, the component is still created, and the
// remaining fields are read.
TEST_F(ParticleSystemTest, BadFieldsAreLoggedAndDefaultsKept) {
    Node* root =
        LayoutLoader::InstantiateText(R"({"name": "Odd", "components": [{"type": "ParticleSystem",
        "shape": "star", "lifetime": "long", "bursts": [{"time": 0}], "maxParticles": 1000000,
        "colorOverLife": [[0, "pink"]], "playOnAwake": false}]})",
                                      nullptr, "odd.json");
    auto* odd = root->GetComponent<ParticleSystem>();
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(Log::Contains("unknown particle shape 'star'"));
    EXPECT_TRUE(
        Log::Contains("odd.json: Odd: ParticleSystem.lifetime: should be a number or [x, y]"));
    EXPECT_TRUE(Log::Contains("a particle burst needs a count"));
    EXPECT_TRUE(Log::Contains("bad colorOverLife key skipped"));
    EXPECT_EQ(odd->GetSettings().shape, ParticleSystem::Shape::Point);
    // The layout asks for a million particles, yet the setting holds 2000.
    EXPECT_EQ(odd->GetSettings().maxParticles, 2000);
    EXPECT_FALSE(odd->IsPlaying());
}
