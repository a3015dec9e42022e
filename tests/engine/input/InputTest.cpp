/*
 * Checks how Input turns SDL events and injected input into the state a frame can ask for: keys,
 * pointers, touches, typed text and the wheel. The two ways in differ in timing. HandleEvent takes
 * effect at once within the current frame, while injected input waits for the next BeginFrame,
 * which also clears the transitions and deltas of the frame before. The tests therefore place
 * BeginFrame with care, before events they handle and after input they inject.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Finger positions are fractions of this size, and the flip to y up uses its height, so
        // the expected numbers below depend on it.
        Screen::SetSize(1920, 1080);
        // Input is static and shared by the whole process, so held keys or queued input would leak
        // between tests.
        Input::Reset();
    }
    void TearDown() override { Input::Reset(); }

    static SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the member that is filled in has to match the type. Types other
        // than motion are treated as the left button.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL gives touch positions as fractions from 0 to 1, with y counted from the top.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
};

TEST_F(InputTest, BackKeyPressedAndReleasedInOneFrameReadsAsReleasedThatFrame) {
    Input::InjectKey(true, KeyCode::Escape);
    Input::InjectKey(false, KeyCode::Escape);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // Down and up both hold in the same frame although the key is no longer held, so a quick tap
    // is not lost.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, KeyHeldOverFramesReportsDownOnceAndUpInItsFrame) {
    Input::BeginFrame();
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Input::BeginFrame();
    // Repeats neither press again nor count as a new press.
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE, true));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    Input::BeginFrame();
    Input::HandleEvent(Key(SDL_KEYUP, SDLK_ESCAPE));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, AndroidBackButtonIsEscape) {
    Input::BeginFrame();
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    Input::HandleEvent(Key(SDL_KEYUP, SDLK_AC_BACK));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, KeyNames) {
    EXPECT_EQ(Input::KeyFromName("escape"), KeyCode::Escape);
    EXPECT_EQ(Input::KeyFromName("Return"), KeyCode::Return);
    EXPECT_EQ(Input::KeyFromName("backspace"), KeyCode::Backspace);
    // An unknown name gives an empty optional, not some default key.
    EXPECT_FALSE(Input::KeyFromName("no-such-key").has_value());
}

TEST_F(InputTest, InjectionWaitsForTheNextFrameAndIsNotLost) {
    Input::BeginFrame();
    Input::InjectPointerDown(0, {100, 200});
    // The press is only queued here and shows after the next BeginFrame.
    EXPECT_FALSE(Input::GetPointer(0));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown(0));
    EXPECT_TRUE(Input::GetPointer(0));
    EXPECT_EQ(Input::PointerPosition(0), Vec2(100, 200));
    Input::InjectPointerMove(0, {130, 190});
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetPointerDown(0));
    // From (100, 200) to (130, 190). A frame without movement then goes back to zero.
    EXPECT_EQ(Input::PointerDelta(0), Vec2(30, -10));
    Input::BeginFrame();
    EXPECT_EQ(Input::PointerDelta(0), Vec2(0, 0));
}

TEST_F(InputTest, TapInOneFrameKeepsOrderOfTransitions) {
    Input::InjectPointerDown(0, {10, 10});
    Input::InjectPointerUp(0, {12, 10});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown(0));
    EXPECT_TRUE(Input::GetPointerUp(0));
    EXPECT_FALSE(Input::GetPointer(0));
    const auto& ev = Input::PointerEvents();
    // The release is 2 units away from the press, so a move is put in before the up and the order
    // stays down, move, up.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].kind, Input::PointerEvent::Kind::Down);
    EXPECT_EQ(ev[1].kind, Input::PointerEvent::Kind::Move);
    EXPECT_EQ(ev[2].kind, Input::PointerEvent::Kind::Up);
    EXPECT_EQ(ev[2].position, Vec2(12, 10));
    EXPECT_TRUE(Input::PrimaryPointerDown());
    EXPECT_TRUE(Input::PrimaryPointerUp());
}

TEST_F(InputTest, MouseWindowCoordinatesMapToLogicalYUp) {
    Input::SetScreenMapping(960, 540, 1920, 1080);
    Input::BeginFrame();
    Input::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 40));
    // The window is half the logical size, so 100 becomes 200 and 40 becomes 80 from the top,
    // which is 1000 from the bottom.
    EXPECT_EQ(Input::PointerPosition(0), Vec2(200, 1080 - 80));
    // Events SDL made up from touches are not a second pointer.
    SDL_Event fake = Mouse(SDL_MOUSEBUTTONUP, 0, 0);
    fake.button.which = SDL_TOUCH_MOUSEID;
    Input::HandleEvent(fake);
    // Had the made-up release been taken, pointer 0 would now be up.
    EXPECT_TRUE(Input::GetPointer(0));
}

TEST_F(InputTest, TouchesGetSmallIdsPhasesAndDeltas) {
    Input::BeginFrame();
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f));
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 42, 0.25f, 0.0f));
    ASSERT_EQ(Input::TouchCount(), 2);
    // SDL's own ids 7001 and 42 become 1 and 2 in order of arrival. Id 0 stays with the mouse.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(960, 540));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    // The top edge, y 0 in SDL, is 1080 with y up.
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(480, 1080));

    Input::BeginFrame();
    Input::HandleEvent(Finger(SDL_FINGERMOTION, 42, 0.3f, 0.0f));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // 0.05 of the width of 1920 is 96. The tolerance covers float rounding.
    EXPECT_NEAR(Input::GetTouch(1).deltaPosition.x, 96, 0.01);

    Input::BeginFrame();
    Input::HandleEvent(Finger(SDL_FINGERUP, 7001, 0.5f, 0.5f));
    // A lifted finger stays in the list for the frame of its release, so that its Ended phase can
    // be read, and drops out at the next BeginFrame.
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    // The freed id is taken by the next finger.
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f));
    // The new finger gets the id 1 but is listed after finger 2: the list follows arrival, not the
    // ids.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // An index past the end gives a touch with id 0, the same id as the mouse, so callers have to
    // check TouchCount first.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
}

TEST_F(InputTest, PressedMouseIsTouchZero) {
    Input::InjectPointerMove(0, {5, 5});
    Input::BeginFrame();
    // A mouse that merely hovers is not a touch.
    EXPECT_EQ(Input::TouchCount(), 0);
    Input::InjectPointerDown(0, {10, 20});
    Input::InjectPointerDown(3, {30, 40});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
    Input::InjectPointerUp(0, {10, 20});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
}

TEST_F(InputTest, APressBeginsWithoutMovementWhereverTheMouseHovered) {
    // A pinch measures the fingers' movement since the last frame: the mouse's jump from where
    // it hovered to where it presses must not count as spreading the fingers.
    Input::InjectPointerMove(0, {900, 500});
    Input::BeginFrame();
    Input::InjectPointerDown(0, {850, 500});
    Input::InjectPointerDown(1, {950, 500});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Counted from the hover point, the delta would be 850 - 900 = -50. The next move counts from
    // the press instead: 840 - 850 = -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::PointerDelta(0), Vec2(0, 0));
    Input::InjectPointerMove(0, {840, 500});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(-10, 0));
}

TEST_F(InputTest, MovingAFingerThatIsNotDownChangesNothing) {
    Input::InjectPointerMove(4, {10, 10});
    Input::InjectPointerUp(4, {10, 10});
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::HasPointer(4));
    // A finger exists only from its down on, so a stray move or up neither creates one nor leaves
    // an event.
    EXPECT_TRUE(Input::PointerEvents().empty());
}

TEST_F(InputTest, PrimaryPointerIsTheFirstOfSeveral) {
    Input::InjectPointerDown(1, {10, 10});
    Input::InjectPointerDown(2, {50, 50});
    Input::BeginFrame();
    EXPECT_TRUE(Input::PrimaryPointerDown());
    EXPECT_EQ(Input::PrimaryPointerPosition(), Vec2(10, 10));
    Input::InjectPointerUp(2, {50, 50});
    Input::BeginFrame();
    // Finger 2 lifts while finger 1, the primary, stays down, so the primary reports no release.
    EXPECT_FALSE(Input::PrimaryPointerUp());
    EXPECT_TRUE(Input::PrimaryPointerHeld());
}

TEST_F(InputTest, TextAndEditingKeysKeepTheirOrder) {
    Input::BeginFrame();
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    SDL_strlcpy(t.text.text, "h\xC3\xA9", sizeof(t.text.text));
    Input::HandleEvent(t);
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    // A repeat counts as another edit, so holding Backspace goes on deleting, although GetKeyDown
    // ignores repeats.
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_BACKSPACE, true));
    Input::InjectText("ignored until next frame");
    EXPECT_EQ(Input::InputString(), "h\xC3\xA9");
    const auto& edits = Input::TextEdits();
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ(edits[0].text, "h\xC3\xA9");
    EXPECT_EQ(edits[1].key, KeyCode::Backspace);
    EXPECT_EQ(edits[2].key, KeyCode::Backspace);
    Input::BeginFrame();
    // The earlier text is gone and the injected text takes its place.
    EXPECT_EQ(Input::InputString(), "ignored until next frame");
}

TEST_F(InputTest, EscapeWhileTextInputIsOpenOnlyEndsTheEditing) {
    Input::StartTextInput();
    Input::BeginFrame();
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE, true));
    // Unlike Backspace, a repeated Escape adds no second edit.
    ASSERT_EQ(Input::TextEdits().size(), 1u);
    EXPECT_EQ(Input::TextEdits()[0].key, KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // The field closed text input; the release that follows is not a back key either.
    Input::StopTextInput();
    Input::BeginFrame();
    Input::HandleEvent(Key(SDL_KEYUP, SDLK_ESCAPE));
    // The press went to the text field, so its release is swallowed too, even though text input
    // has ended by now. Otherwise closing a field would also act as going back.
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    // With no field open, Escape is the back key again.
    Input::BeginFrame();
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Input::HandleEvent(Key(SDL_KEYUP, SDLK_ESCAPE));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::TextEdits().empty());
}

TEST_F(InputTest, WheelFollowsDirectionAndClearsEachFrame) {
    Input::BeginFrame();
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.preciseY = 1;
    // With the flipped direction SDL reports the opposite sign, so 1 is read as -1. Injected wheel
    // steps are taken as they are.
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Input::HandleEvent(w);
    EXPECT_EQ(Input::MouseScrollDelta(), Vec2(0, -1));
    Input::InjectWheel({0, 2});
    Input::BeginFrame();
    EXPECT_EQ(Input::MouseScrollDelta(), Vec2(0, 2));
    Input::BeginFrame();
    EXPECT_EQ(Input::MouseScrollDelta(), Vec2(0, 0));
}

}  // namespace
