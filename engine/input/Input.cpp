/*
 * Turns SDL events and injected input into the pointer, touch, key, wheel and text state of one
 * frame, all kept in a single static state shared by the helpers and the Input methods. BeginFrame
 * first clears what belonged to the last frame and then runs the queued injections; HandleEvent
 * adds the SDL events afterwards through the same helpers, so both sources follow the same rules.
 * The helpers update lasting state, such as held pointers and keys, next to one-frame flags and
 * ordered lists, and the queries only read them. SDL positions are converted to logical pixels
 * with y up before they reach the helpers, while injected positions are used as given.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/render/Screen.h"

namespace engine {

namespace {

// One pointer: its place now and at the start of the frame, and its transitions this frame.
struct Pointer {
    int id = 0;
    Vec2 position;
    Vec2 frameStart;
    bool held = false;
    // Both flags last until the next BeginFrame and can be set together, when a press and its
    // release fall in one frame.
    bool down = false;
    bool up = false;
};

// Everything Input knows, in one place.
struct InputState {
    // Mouse first, then fingers in the order they went down.
    std::vector<Pointer> pointers;
    std::vector<Input::PointerEvent> events;
    // An entry lives from finger down to finger up, while the pointer with that id stays listed
    // until the next BeginFrame.
    std::map<SDL_FingerID, int> fingerIds;
    // -1 while there is no primary pointer. It outlives the release, so the position can still be
    // read afterwards.
    int primaryId = -1;
    bool primaryDown = false;
    bool primaryUp = false;
    Vec2 wheel;
    std::set<KeyCode> keysHeld;
    std::set<KeyCode> keysDown;
    std::set<KeyCode> keysUp;
    std::string text;
    // Keeps the order of typed text and editing keys, which `text` alone loses: "ab", Backspace,
    // "c" are three steps here but "abc" there.
    std::vector<Input::TextEdit> edits;
    bool textInputActive = false;
    bool mappingSet = false;
    int eventWidth = 0, eventHeight = 0, logicalWidth = 0, logicalHeight = 0;
    std::vector<std::function<void()>> injected;
};

InputState& State() {
    static InputState state;
    return state;
}

// The result points into the vector, so it holds only until a pointer is added or removed.
Pointer* FindPointer(int id) {
    for (auto& p : State().pointers)
        if (p.id == id) return &p;
    return nullptr;
}

Pointer& GetOrAddPointer(int id, Vec2 position) {
    if (Pointer* p = FindPointer(id)) return *p;
    auto& list = State().pointers;
    Pointer p;
    p.id = id;
    p.position = position;
    p.frameStart = position;
    // The mouse stays first so that the touch list keeps the fingers' order.
    if (id == 0) return *list.insert(list.begin(), p);
    list.push_back(p);
    return list.back();
}

bool AnyHeld() {
    return std::any_of(State().pointers.begin(), State().pointers.end(),
                       [](const Pointer& p) { return p.held; });
}

void PointerDown(int id, Vec2 position) {
    InputState& s = State();
    // Has to be read before this pointer is marked held, or no press would ever count as the
    // first.
    const bool first = !AnyHeld();
    Pointer& p = GetOrAddPointer(id, position);
    // A second down without an up between changes nothing and records no event.
    if (p.held) return;
    // A touch begins where it lands: the mouse's hover before the press is no movement of it.
    p.position = position;
    p.frameStart = position;
    p.held = true;
    p.down = true;
    if (first) {
        s.primaryId = id;
        s.primaryDown = true;
    }
    s.events.push_back({Input::PointerEvent::Kind::Down, id, position});
}

void PointerMove(int id, Vec2 position) {
    // Fingers only exist while they touch; the mouse moves without a button too.
    Pointer* found = FindPointer(id);
    if (id != 0 && (!found || !found->held)) return;
    Pointer& p = found ? *found : GetOrAddPointer(id, position);
    // A repeated position records nothing. A mouse seen for the first time still gets its move
    // event, although its entry was just created at this very position.
    if (found && p.position == position) return;
    p.position = position;
    State().events.push_back({Input::PointerEvent::Kind::Move, id, position});
}

void PointerUp(int id, Vec2 position) {
    InputState& s = State();
    Pointer* p = FindPointer(id);
    if (!p || !p->held) return;
    // The last stretch is recorded as a move ahead of the up: held at (10, 10) and lifted at (14,
    // 10) gives Move, then Up, both at (14, 10). It must run while the pointer is held, since
    // PointerMove drops moves of fingers that are not.
    if (p->position != position) PointerMove(id, position);
    p = FindPointer(id);
    p->held = false;
    p->up = true;
    if (s.primaryId == id) s.primaryUp = true;
    s.events.push_back({Input::PointerEvent::Kind::Up, id, position});
}

bool IsEditingKey(KeyCode k) {
    switch (k) {
        case KeyCode::Backspace:
        case KeyCode::Delete:
        case KeyCode::Left:
        case KeyCode::Right:
        case KeyCode::Home:
        case KeyCode::End:
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            return true;
        default:
            return false;
    }
}

void KeyChange(bool down, KeyCode key, bool repeat) {
    InputState& s = State();
    // A field being edited takes Escape to end the editing; it does not also mean back.
    if (down && key == KeyCode::Escape && s.textInputActive) {
        if (!repeat) s.edits.push_back({"", key});
        return;
    }
    if (down) {
        // Comes before the repeat check so that a held Backspace keeps adding steps, while
        // keysDown gets the key only once.
        if (IsEditingKey(key)) s.edits.push_back({"", key});
        if (repeat || s.keysHeld.contains(key)) return;
        s.keysHeld.insert(key);
        s.keysDown.insert(key);
    } else {
        // A key that was not recorded as held gives no up, for example an Escape whose press went
        // to the text field.
        if (!s.keysHeld.erase(key)) return;
        s.keysUp.insert(key);
    }
}

void TextTyped(const std::string& utf8) {
    if (utf8.empty()) return;
    State().text += utf8;
    State().edits.push_back({utf8, KeyCode::None});
}

// Scales from the event area to the logical screen and flips y. With an 800 x 600 event area and a
// 400 x 300 logical screen, (200, 150) becomes x = 200 * 400 / 800 = 100 and y = 300 - 150 * 300 /
// 600 = 225.
Vec2 MouseToLogical(int x, int y) {
    const InputState& s = State();
    const float lw = s.mappingSet ? float(s.logicalWidth) : float(Screen::Width());
    const float lh = s.mappingSet ? float(s.logicalHeight) : float(Screen::Height());
    const float ew = s.mappingSet && s.eventWidth > 0 ? float(s.eventWidth) : lw;
    const float eh = s.mappingSet && s.eventHeight > 0 ? float(s.eventHeight) : lh;
    return {float(x) * lw / ew, lh - float(y) * lh / eh};
}

// SDL gives finger positions as fractions of the window with y down, so the event area plays no
// part: (0.25, 0.25) on 400 x 300 becomes (100, 225).
Vec2 FingerToLogical(float x, float y) {
    const InputState& s = State();
    const float lw = s.mappingSet ? float(s.logicalWidth) : float(Screen::Width());
    const float lh = s.mappingSet ? float(s.logicalHeight) : float(Screen::Height());
    return {x * lw, (1 - y) * lh};
}

// Touch fingers take the lowest free id from 1.
int FingerId(SDL_FingerID finger, bool allocate) {
    auto& ids = State().fingerIds;
    if (auto it = ids.find(finger); it != ids.end()) return it->second;
    // Callers take -1 as a finger whose down was not seen and skip its event.
    if (!allocate) return -1;
    // Starts at 1 because 0 is the mouse. With ids 1 and 3 in use, the loop stops at 2.
    int id = 1;
    while (std::any_of(ids.begin(), ids.end(), [&](auto& kv) { return kv.second == id; })) ++id;
    ids[finger] = id;
    return id;
}

KeyCode Normalise(SDL_Keycode code) {
    // The Android back button arrives as AC_BACK; the app knows it as Escape.
    if (code == SDLK_AC_BACK) return KeyCode::Escape;
    return static_cast<KeyCode>(code);
}

}  // namespace

void Input::BeginFrame() {
    InputState& s = State();
    // Fingers that lifted in the last frame were kept until now so that their up state could be
    // read.
    std::erase_if(s.pointers, [](const Pointer& p) { return p.id != 0 && !p.held; });
    for (auto& p : s.pointers) {
        p.frameStart = p.position;
        p.down = p.up = false;
    }
    s.events.clear();
    s.primaryDown = s.primaryUp = false;
    // Runs after the erase above, so a lifted primary finger is forgotten here. The mouse entry is
    // not erased, so a primary id of 0 stays.
    if (!AnyHeld() && !FindPointer(s.primaryId)) s.primaryId = -1;
    s.wheel = {};
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    s.edits.clear();
    // Applied last, since the clearing above would wipe the flags and events they set. The queue
    // is emptied before the closures run, so each is applied once.
    auto injected = std::move(s.injected);
    s.injected.clear();
    for (auto& apply : injected) apply();
}

void Input::HandleEvent(const SDL_Event& e) {
    InputState& s = State();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id. Skipping them keeps one
            // touch from acting as a finger and as pointer 0 too.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerDown(0, MouseToLogical(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerUp(0, MouseToLogical(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                PointerMove(0, MouseToLogical(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            // With a flipped direction SDL reports the values with opposite sign; the factor turns
            // them back.
            const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            s.wheel += Vec2{e.wheel.preciseX, e.wheel.preciseY} * sign;
            break;
        }
        case SDL_FINGERDOWN:
            PointerDown(FingerId(e.tfinger.fingerId, true),
                        FingerToLogical(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (int id = FingerId(e.tfinger.fingerId, false); id > 0)
                PointerMove(id, FingerToLogical(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (int id = FingerId(e.tfinger.fingerId, false); id > 0) {
                PointerUp(id, FingerToLogical(e.tfinger.x, e.tfinger.y));
                // Only after PointerUp, which needs the id; from here on the next finger may take
                // it.
                s.fingerIds.erase(e.tfinger.fingerId);
            }
            break;
        case SDL_KEYDOWN:
            KeyChange(true, Normalise(e.key.keysym.sym), e.key.repeat != 0);
            break;
        case SDL_KEYUP:
            KeyChange(false, Normalise(e.key.keysym.sym), false);
            break;
        case SDL_TEXTINPUT:
            TextTyped(e.text.text);
            break;
        default:
            break;
    }
}

void Input::SetScreenMapping(int eventWidth, int eventHeight, int logicalWidth, int logicalHeight) {
    InputState& s = State();
    // A logical size that is not positive switches back to the Screen size. An event size that is
    // not positive leaves that axis unscaled.
    s.mappingSet = logicalWidth > 0 && logicalHeight > 0;
    s.eventWidth = eventWidth;
    s.eventHeight = eventHeight;
    s.logicalWidth = logicalWidth;
    s.logicalHeight = logicalHeight;
}

void Input::Reset() {
    // SDL starts with text input on; it stays off until a field asks for it.
    StopTextInput();
    State() = InputState{};
}

bool Input::GetPointer(int id) {
    const Pointer* p = FindPointer(id);
    return p && p->held;
}

bool Input::GetPointerDown(int id) {
    const Pointer* p = FindPointer(id);
    return p && p->down;
}

bool Input::GetPointerUp(int id) {
    const Pointer* p = FindPointer(id);
    return p && p->up;
}

Vec2 Input::PointerPosition(int id) {
    const Pointer* p = FindPointer(id);
    return p ? p->position : Vec2{};
}

Vec2 Input::PointerDelta(int id) {
    const Pointer* p = FindPointer(id);
    return p ? p->position - p->frameStart : Vec2{};
}

bool Input::HasPointer(int id) {
    return FindPointer(id) != nullptr;
}

// Refers to the live list, which BeginFrame clears and new events extend; copy it when input may
// arrive during the loop.
const std::vector<Input::PointerEvent>& Input::PointerEvents() {
    return State().events;
}

bool Input::PrimaryPointerDown() {
    return State().primaryDown;
}

bool Input::PrimaryPointerHeld() {
    // With no primary pointer the id is -1, which finds no pointer and reads as not held.
    return GetPointer(State().primaryId);
}

bool Input::PrimaryPointerUp() {
    return State().primaryUp;
}

Vec2 Input::PrimaryPointerPosition() {
    const int id = State().primaryId;
    // Falls back to the mouse, and to (0, 0) when the mouse has not been seen either.
    return PointerPosition(id >= 0 ? id : 0);
}

namespace {

// Fingers touch from down to the frame they lift; the mouse touches while its button is down.
bool IsTouching(const Pointer& p) {
    // The id alone is enough for a finger, as its entry exists only from its down to the end of
    // the frame it lifted.
    return p.id != 0 || p.held || p.up;
}

}  // namespace

int Input::TouchCount() {
    return int(std::count_if(State().pointers.begin(), State().pointers.end(), IsTouching));
}

Touch Input::GetTouch(int index) {
    int i = 0;
    for (const Pointer& p : State().pointers) {
        if (!IsTouching(p)) continue;
        // Counts touching pointers only: with the mouse hovering and fingers 1 and 2 down, index 1
        // is finger 2.
        if (i++ != index) continue;
        Touch t;
        t.fingerId = p.id;
        t.position = p.position;
        t.deltaPosition = p.position - p.frameStart;
        // The order decides when several apply: a tap that starts and ends in one frame reads as
        // Ended, and a finger that lands and slides reads as Began.
        if (p.up)
            t.phase = TouchPhase::Ended;
        else if (p.down)
            t.phase = TouchPhase::Began;
        else if (t.deltaPosition != Vec2{})
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        return t;
    }
    return {};
}

Vec2 Input::MouseScrollDelta() {
    return State().wheel;
}

bool Input::GetKey(KeyCode key) {
    return State().keysHeld.contains(key);
}

bool Input::GetKeyDown(KeyCode key) {
    return State().keysDown.contains(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return State().keysUp.contains(key);
}

bool Input::ControlDown() {
    for (const KeyCode key : {KeyCode::LeftControl, KeyCode::RightControl})
        if (GetKey(key) || GetKeyDown(key) || GetKeyUp(key)) return true;
    return false;
}

bool Input::ShiftDown() {
    for (const KeyCode key : {KeyCode::LeftShift, KeyCode::RightShift})
        if (GetKey(key) || GetKeyDown(key) || GetKeyUp(key)) return true;
    return false;
}

std::optional<KeyCode> Input::KeyFromName(std::string_view name) {
    // SDL needs a null-terminated string, which a string_view does not promise.
    const std::string text(name);
    const SDL_Keycode code = SDL_GetKeyFromName(text.c_str());
    if (code == SDLK_UNKNOWN) return std::nullopt;
    return Normalise(code);
}

void Input::StartTextInput() {
    // Set even when SDL video is not running, so that KeyChange treats Escape the same way without
    // a window.
    State().textInputActive = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void Input::StopTextInput() {
    State().textInputActive = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

bool Input::TextInputActive() {
    return State().textInputActive;
}

const std::string& Input::InputString() {
    return State().text;
}

const std::vector<Input::TextEdit>& Input::TextEdits() {
    return State().edits;
}

void Input::InjectPointerDown(int id, Vec2 position) {
    State().injected.push_back([=] { PointerDown(id, position); });
}

void Input::InjectPointerMove(int id, Vec2 position) {
    State().injected.push_back([=] { PointerMove(id, position); });
}

void Input::InjectPointerUp(int id, Vec2 position) {
    State().injected.push_back([=] { PointerUp(id, position); });
}

void Input::InjectKey(bool down, KeyCode key) {
    // Never marked as a repeat, yet a second down without an up adds no new key press, only
    // another editing step if the key is one.
    State().injected.push_back([=] { KeyChange(down, key, false); });
}

void Input::InjectText(const std::string& utf8) {
    // The closure holds its own copy of the text, so the caller's string may be gone by the next
    // BeginFrame.
    State().injected.push_back([=] { TextTyped(utf8); });
}

void Input::InjectWheel(Vec2 delta) {
    State().injected.push_back([=] { State().wheel += delta; });
}

}  // namespace engine
