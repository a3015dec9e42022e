/*
 * Tests where a singleton's instance comes from and when it is null. Instance returns the known
 * object, else one already placed in the world, else a new one that survives scene changes; after
 * a quit it gives null until the class is reset. That state is static and outlives the world, so
 * SetUp and TearDown reset both. The last test repeats the quit and reset with a singleton of the
 * game.
 */
#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "app/GlobalConfig.h"
#include "core/Singleton.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/World.h"

// A singleton class of the test, in the global namespace so that its full name is plain.
class ProbeSingleton : public Singleton<ProbeSingleton> {
  public:
    int wakes = 0;
    void Awake() override {
        Singleton<ProbeSingleton>::Awake();
        ++wakes;
    }
};

namespace {

class SingletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::Clear();
        engine::World::Reset();
        // Clears the static state, such as the quit mark that an earlier test may have left and
        // that would make Instance return null.
        ProbeSingleton::InitializeSingleton();
    }
    void TearDown() override {
        engine::World::Reset();
        ProbeSingleton::InitializeSingleton();
    }
    // A node holding a probe that has not woken yet, as a scene being built holds it.
    static ProbeSingleton* PlaceUnwoken(const std::string& name) {
        engine::Node* node = engine::Node::Create(name);
        // Deferred adding leaves Awake unrun, so HasInstance is still false and Instance has to
        // search the world.
        return static_cast<ProbeSingleton*>(
            node->AddComponentDeferred(std::make_unique<ProbeSingleton>()));
    }
};

TEST_F(SingletonTest, CreatesASurvivingObjectWhenNoSceneHoldsOne) {
    ProbeSingleton* probe = ProbeSingleton::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->GetNode()->Name(), "(singleton) ProbeSingleton");
    EXPECT_EQ(probe->wakes, 1) << "its wake runs at once";
    EXPECT_TRUE(ProbeSingleton::HasInstance());
    EXPECT_EQ(ProbeSingleton::Instance(), probe);
    EXPECT_FALSE(engine::Log::Contains("[Singleton]")) << "creation logs nothing";

    // Any scene name yields the same one-root text, which holds no probe. After the load the probe
    // can only be the object made before.
    engine::World::Instance().SetSceneSource([](const std::string&, std::string& text) {
        text = R"({"roots":[{"name":"Other"}]})";
        return true;
    });
    engine::World::Instance().SetSceneBuilder([](const std::string& name, const std::string& text) {
        engine::LayoutLoader::BuildScene(text, name);
    });
    ASSERT_TRUE(engine::World::Instance().LoadScene("Next"));
    EXPECT_EQ(ProbeSingleton::Instance(), probe) << "the object survives the scene change";
    EXPECT_EQ(engine::World::Instance().FindNode("(singleton) ProbeSingleton"), probe->GetNode());
}

TEST_F(SingletonTest, FindsAnObjectThatHasNotWokenYet) {
    ProbeSingleton* placed = PlaceUnwoken("Holder");
    EXPECT_FALSE(ProbeSingleton::HasInstance()) << "HasInstance never looks or creates";
    EXPECT_EQ(ProbeSingleton::Instance(), placed);
    EXPECT_EQ(engine::Log::Count("[Singleton] Using instance already created: Holder"), 1);
    // Null shows that the object found was used and no second one made.
    EXPECT_EQ(engine::World::Instance().FindNode("(singleton) ProbeSingleton"), nullptr);
}

TEST_F(SingletonTest, MoreThanOneObjectIsAnError) {
    ProbeSingleton* first = PlaceUnwoken("First");
    PlaceUnwoken("Second");
    // The first object is still returned; the error is only logged.
    EXPECT_EQ(ProbeSingleton::Instance(), first);
    EXPECT_EQ(engine::Log::Count("[Singleton] Something went really wrong  - there should never "
                                 "be more than 1 singleton! Reopening the scene might fix it."),
              1);
}

TEST_F(SingletonTest, QuittingYieldsNoneUntilTheClassIsReset) {
    ProbeSingleton* probe = ProbeSingleton::Instance();
    engine::World::Instance().BroadcastQuit();
    EXPECT_FALSE(ProbeSingleton::HasInstance());
    EXPECT_EQ(ProbeSingleton::Instance(), nullptr);
    // Asked twice because each call logs its own entry, hence the 2 below; HasInstance adds none.
    EXPECT_EQ(ProbeSingleton::Instance(), nullptr);
    EXPECT_EQ(engine::Log::Count("[Singleton] Instance 'ProbeSingleton' already destroyed on "
                                 "application quit. Won't create again - returning null."),
              2);
    // The reset clears only the static state; the object is still in the world, so the lookup
    // finds the same probe.
    ProbeSingleton::InitializeSingleton();
    EXPECT_EQ(ProbeSingleton::Instance(), probe);
}

TEST_F(SingletonTest, DestroyForgetsTheInstance) {
    ProbeSingleton* probe = ProbeSingleton::Instance();
    engine::Node::DestroyImmediate(probe->GetNode());
    EXPECT_FALSE(ProbeSingleton::HasInstance());
    ProbeSingleton* again = ProbeSingleton::Instance();
    ASSERT_NE(again, nullptr);
    // One wake marks a new object. Comparing addresses would prove nothing, as memory can be
    // reused.
    EXPECT_EQ(again->wakes, 1);
}

TEST_F(SingletonTest, ResetAllLetsTheGameSingletonsBeUsedAgain) {
    ASSERT_NE(GlobalConfig::Instance(), nullptr);
    engine::World::Instance().BroadcastQuit();
    EXPECT_EQ(GlobalConfig::Instance(), nullptr);
    GameStatics::ResetAll();
    EXPECT_NE(GlobalConfig::Instance(), nullptr);
    EXPECT_TRUE(GlobalConfig::Instance()->IsUseSystemLanguage());
}

}  // namespace
