#pragma once

#include <SDL_keycode.h>

#include <cstdint>

namespace engine {

// Keys the app reacts to, with SDL's key codes as values so that any SDL key code can be cast to
// a KeyCode. Escape is the device's back key.
enum class KeyCode : int32_t {
    None = SDLK_UNKNOWN,
    Escape = SDLK_ESCAPE,
    Return = SDLK_RETURN,
    KeypadEnter = SDLK_KP_ENTER,
    Backspace = SDLK_BACKSPACE,
    Delete = SDLK_DELETE,
    Tab = SDLK_TAB,
    Space = SDLK_SPACE,
    Left = SDLK_LEFT,
    Right = SDLK_RIGHT,
    Up = SDLK_UP,
    Down = SDLK_DOWN,
    Home = SDLK_HOME,
    End = SDLK_END,
    S = SDLK_s,
    Y = SDLK_y,
    Z = SDLK_z,
    LeftControl = SDLK_LCTRL,
    RightControl = SDLK_RCTRL,
    LeftShift = SDLK_LSHIFT,
    RightShift = SDLK_RSHIFT,
};

}  // namespace engine
