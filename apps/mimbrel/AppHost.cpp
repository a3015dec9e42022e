/*
 * Turns the requests of automation scripts into calls on the engine's application, input, clock,
 * log and services. Script points have an upper-left origin while the engine counts from the lower
 * left, so pointer positions are flipped on the way in and node centres on the way out. Input and
 * focus changes are handed over without running a frame; the caller runs Frame afterwards so that
 * the app can react. The checks on preferences, events and the log read the live services at the
 * moment of the call.
 */
#include "AppHost.h"

#include <sys/resource.h>

#include <fstream>

#include "SceneDump.h"
#include "automation/DebugActions.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/ScriptPath.h"
#include "engine/scene/World.h"
#include "engine/services/Clock.h"
#include "engine/services/Services.h"

using namespace engine;

void AppHost::Frame() {
    Application::Instance().RunFrame();
}

Node* AppHost::FindNode(const std::string& path) {
    return engine::ScriptPath::Find(path);
}

// The average of c[0] and c[2], two opposite corners, is the middle even of a rotated rectangle.
// On a screen 1080 pixels high a centre at y 200 comes out as 1080 - 200 = 880. The node must not
// be null.
Vec2 AppHost::ScreenCentre(Node* node) {
    Vec2 c[4];
    node->Rect().WorldCorners(c);
    const Vec2 centre = (c[0] + c[2]) * 0.5f;
    return {centre.x, float(Screen::Height()) - centre.y};
}

// The flip undoes itself: 880 on a 1080 pixel high screen goes back to 200, so a point from
// ScreenCentre lands on the node's centre again.
Vec2 AppHost::ToLogical(Vec2 p) {
    return {p.x, float(Screen::Height()) - p.y};
}

void AppHost::PointerDown(int finger, Vec2 p) {
    Input::InjectPointerDown(finger, ToLogical(p));
}
void AppHost::PointerMove(int finger, Vec2 p) {
    Input::InjectPointerMove(finger, ToLogical(p));
}
void AppHost::PointerUp(int finger, Vec2 p) {
    Input::InjectPointerUp(finger, ToLogical(p));
}

// The short modifier names become SDL's names for the left-hand keys, and other names go to the
// lookup unchanged. An unknown name returns false before anything is injected.
bool AppHost::Key(const std::string& name, bool down) {
    // The modifiers by their short names, as in "ctrl+s".
    static const std::pair<const char*, const char*> Modifiers[] = {
        {"ctrl", "Left Ctrl"}, {"shift", "Left Shift"}, {"alt", "Left Alt"}};
    std::string sdlName = name;
    for (const auto& [shortName, full] : Modifiers)
        if (name == shortName) sdlName = full;
    auto key = Input::KeyFromName(sdlName);
    if (!key) return false;
    Input::InjectKey(down, *key);
    return true;
}

void AppHost::Text(const std::string& utf8) {
    Input::InjectText(utf8);
}

void AppHost::EndEditing() {
    EventSystem::SetSelected(nullptr);
}

void AppHost::Focus(bool gained) {
    Application::Instance().SetFocus(gained);
}

void AppHost::AdvanceDays(int days) {
    Clock::AdvanceDays(days);
}

bool AppHost::Screenshot(const std::string& file) {
    return Application::Instance().SaveScreenshot(file);
}

bool AppHost::ShownText(Node* node, std::string& text) {
    return SceneDump::ShownText(node, text);
}

// Integers are handed out as decimal text, so that callers can compare both kinds as strings. When
// the result is false, `value` and `isInt` keep what the caller put there.
bool AppHost::Pref(const std::string& key, std::string& value, bool& isInt) {
    auto& prefs = Services::Get().Prefs();
    if (!prefs.HasKey(key)) return false;
    auto v = prefs.Get(key);
    if (!v) return false;
    if (const int* i = std::get_if<int>(&*v)) {
        isInt = true;
        value = std::to_string(*i);
    } else {
        isInt = false;
        value = std::get<std::string>(*v);
    }
    return true;
}

bool AppHost::EventSent(const std::string& name,
                        const std::vector<std::pair<std::string, std::string>>& params) {
    Analytics::Params p;
    for (auto& [k, v] : params) p.emplace_back(k, v);
    return Services::Get().analytics.Find(name, p);
}

bool AppHost::DumpPrefs(const std::string& file) {
    std::ofstream out(file);
    // The replace handler writes invalid UTF-8 as a replacement character; the default one would
    // throw and lose the dump.
    out << Services::Get().Prefs().ToJson().dump(2, ' ', false,
                                                 nlohmann::json::error_handler_t::replace)
        << "\n";
    return bool(out);
}

bool AppHost::DumpTree(const std::string& file) {
    std::ofstream out(file);
    out << SceneDump::Tree().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return bool(out);
}

void AppHost::AnswerGallery(const std::string& file) {
    Services::Get().desktop.SetNextGalleryAnswer(file);
}

bool AppHost::Debug(const std::string& name, const std::vector<std::string>& args,
                    const std::string& text, std::string& error) {
    return DebugActions::Run(name, args, text, error);
}

int AppHost::LogCount(const std::string& needle) {
    return Log::Count(needle);
}

void AppHost::CloseWindow() {
    Application::Instance().RequestClose();
}

double AppHost::ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    // User and system time are added up, so work done in the kernel for the process counts too.
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// False means that no resting loop ran because the app is headless; the caller then has to let the
// time pass itself.
bool AppHost::Idle(float seconds) {
    Application& app = Application::Instance();
    if (app.Headless()) return false;
    Log::InfoF("Idle: the resting loop runs for {} s", seconds);
    // The processor time counts from the start of the process, so the loop's share is the
    // difference of two readings.
    const double before = ProcessorSeconds();
    const Application::LoopStats stats = app.RunLoopFor(seconds);
    Log::InfoF("Idle: {:.3f} s, processor {:.3f} s, {} frames, {} presents, display {} Hz",
               stats.seconds, ProcessorSeconds() - before, stats.frames, stats.presents,
               stats.refreshRate);
    return true;
}

bool AppHost::QuitRequested() {
    return Application::Instance().QuitRequested() || Services::Get().desktop.QuitRequested();
}
