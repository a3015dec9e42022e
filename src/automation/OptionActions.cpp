// Debug actions for automation scripts that check what the options switch:
//   "expect-music playing|paused|stopped"  the main music's state
//   "expect-music-volume main|sub VOLUME [CLIP]"  the volume of the main or the second music
//                                          source (to 0.01), and the clip it holds
//   "expect-push-registration 0|1"         whether push token registration is on

#include <cmath>
#include <string>
#include <vector>

#include "app/MainScene.h"
#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/Services.h"

namespace {

using Args = std::vector<std::string>;

// Compares places in a list rather than words: the wanted word becomes its place among the
// choices, and the live state is worked out as a number in the same order.
bool ExpectMusic(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    size_t wanted = 0;
    if (!in.Count(1, 1, "expect-music takes playing, paused or stopped") ||
        !in.ReadChoice(0, {"playing", "paused", "stopped"}, wanted))
        return false;
    MainScene* mainScene = MainScene::Instance();
    // A missing main scene and a scene without a main source both end in the same error below.
    engine::AudioSource* music = mainScene ? mainScene->bgmMain : nullptr;
    if (!music) {
        error = "no main music";
        return false;
    }
    // Playing is asked first, then paused, and stopped is whatever remains. The numbers 0, 1 and 2
    // must follow the order of the choices read above and of the names below, or the check
    // compares the wrong states.
    const size_t state = music->IsPlaying() ? 0 : music->IsPaused() ? 1 : 2;
    if (state == wanted) return true;
    static constexpr const char* names[] = {"playing", "paused", "stopped"};
    error = std::string("the main music is ") + names[state];
    return false;
}

// Picks one of the two sources, then checks its volume and, if a third argument was given, the
// name of its clip. The first mismatch ends the action with what was found instead.
bool ExpectMusicVolume(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    size_t which = 0;
    float wanted = 0;
    if (!in.Count(2, 3, "expect-music-volume takes main or sub, a volume and an optional clip") ||
        !in.ReadChoice(0, {"main", "sub"}, which) || !in.ReadFloat(1, wanted))
        return false;
    MainScene* mainScene = MainScene::Instance();
    engine::AudioSource* music =
        mainScene ? (which == 0 ? mainScene->bgmMain : mainScene->bgmSub) : nullptr;
    if (!music) return in.Fail("no " + in[0] + " music source");
    // The margin absorbs float rounding in fades and parsing: with 0.5 wanted, 0.495 passes and
    // 0.52 fails.
    if (std::fabs(music->Volume() - wanted) > 0.01f)
        return in.Fail("the " + in[0] + " music's volume is " + std::to_string(music->Volume()));
    // A source may hold no clip, so the name is read only when there is one.
    const auto clip = music->Clip();
    const std::string clipName = clip ? clip->Name() : "";
    if (in.Has(2) && clipName != in[2])
        return in.Fail("the " + in[0] + " music holds '" + clipName + "'");
    return true;
}

// Asks the push service for its own registration flag, so the check covers what is in effect there
// and not what a screen displays.
bool ExpectPushRegistration(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    bool wanted = false;
    if (!in.Count(1, 1, "expect-push-registration takes 0 or 1") || !in.ReadSwitch(0, wanted))
        return false;
    const bool on = engine::Services::Get().pushMessaging.AutoRegister();
    if (on == wanted) return true;
    error = on ? "push token registration is on" : "push token registration is off";
    return false;
}

// The lambda runs while the static objects are initialised, which makes the actions known without
// a call from elsewhere. The constant only gives it a place to run.
const bool registered = [] {
    DebugActions::Register("expect-music", ExpectMusic);
    DebugActions::Register("expect-music-volume", ExpectMusicVolume);
    DebugActions::Register("expect-push-registration", ExpectPushRegistration);
    return true;
}();

}  // namespace
