#pragma once

#include <SDL_events.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// The state of pointers, touches, keys, the mouse wheel and text input for the current frame.
// The mouse is pointer 0; touch fingers are pointers 1, 2, ... (the lowest free id when a finger
// goes down). Positions are logical screen pixels, origin lower-left, y up.
//
// The frame loop calls BeginFrame() and then HandleEvent() for every SDL event of the frame.
// Automation feeds input with the Inject functions: what they inject takes effect at the next
// BeginFrame(), so that injecting between frames never loses anything.
class Input {
  public:
    // A pointer transition of this frame, in the order it happened.
    struct PointerEvent {
        enum class Kind { Down, Move, Up };
        Kind kind = Kind::Move;
        int pointerId = 0;
        Vec2 position;
    };
    // One editing step for a focused text field: typed text, or an editing key (backspace,
    // delete, arrows, home, end, return) with empty text. Key repeats are included. While text
    // input is open, Escape is only an editing step (it ends the editing) and never a key press.
    struct TextEdit {
        std::string text;
        KeyCode key = KeyCode::None;
    };

    // Starts a frame: forgets this-frame states and touches that ended, then applies what was
    // injected since the last call.
    static void BeginFrame();
    // Takes one SDL event (mouse, touch, wheel, key, text); other events are ignored.
    static void HandleEvent(const SDL_Event& event);
    // How mouse coordinates map to the logical screen: SDL reports them in an area of
    // eventWidth x eventHeight (y down). Without a call, mouse coordinates are taken as logical
    // pixels of the Screen size, which is what SDL reports once the renderer has a logical size.
    static void SetScreenMapping(int eventWidth, int eventHeight, int logicalWidth,
                                 int logicalHeight);
    // Forgets every pointer, key, text and pending injection and closes text input (at start-up,
    // in tests and on restarts).
    static void Reset();

    // Pointers by id.
    static bool GetPointer(int pointerId);
    static bool GetPointerDown(int pointerId);
    static bool GetPointerUp(int pointerId);
    // Last known position of the pointer (the mouse keeps its last position when not pressed).
    static Vec2 PointerPosition(int pointerId);
    // Movement of the pointer in this frame.
    static Vec2 PointerDelta(int pointerId);
    // True when the pointer id is known: the mouse after it moved, a finger while it touches or
    // in the frame it lifted.
    static bool HasPointer(int pointerId);
    // Pointer transitions of this frame in order (the event system replays them).
    static const std::vector<PointerEvent>& PointerEvents();

    // The primary pointer: the pointer that went down while no other one was held.
    static bool PrimaryPointerDown();
    static bool PrimaryPointerHeld();
    static bool PrimaryPointerUp();
    static Vec2 PrimaryPointerPosition();

    // Touches of this frame: the mouse (finger 0) while its button is down, then the fingers in
    // the order they went down; each is listed up to the frame it lifted.
    static int TouchCount();
    // The touch at `index` (0 .. TouchCount()-1); a default touch for an index out of range.
    static Touch GetTouch(int index);

    // Mouse wheel movement of this frame (y up: positive scrolls towards the top).
    static Vec2 MouseScrollDelta();

    // Keys. A key pressed and released within one frame reads as down and up in that frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // True while either Ctrl key is held or was pressed or released in this frame: a chord whose
    // keys arrive within one frame, or whose Ctrl goes up in the frame its other key goes down,
    // counts.
    static bool ControlDown();
    // The same for either Shift key.
    static bool ShiftDown();
    // The key of that name (SDL key names, case-insensitive: "escape", "return", "a").
    static std::optional<KeyCode> KeyFromName(std::string_view name);

    // Text input for a focused field: opens and closes SDL's text input (the soft keyboard).
    static void StartTextInput();
    static void StopTextInput();
    static bool TextInputActive();
    // Text typed in this frame (UTF-8).
    static const std::string& InputString();
    // Typed text and editing keys of this frame, in order.
    static const std::vector<TextEdit>& TextEdits();

    // Automation input, applied at the next BeginFrame().
    static void InjectPointerDown(int pointerId, Vec2 position);
    static void InjectPointerMove(int pointerId, Vec2 position);
    static void InjectPointerUp(int pointerId, Vec2 position);
    static void InjectKey(bool down, KeyCode key);
    static void InjectText(const std::string& utf8);
    static void InjectWheel(Vec2 delta);
};

}  // namespace engine
