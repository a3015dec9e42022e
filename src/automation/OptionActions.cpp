// Debug actions for automation scripts that check what the options switch:
//   "expect-music playing|paused|stopped"  the main music's state
//   "expect-push-registration 0|1"         whether push token registration is on

#include <string>
#include <vector>

#include "app/MainScene.h"
#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/Services.h"

namespace {

using Args = std::vector<std::string>;

bool ExpectMusic(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    size_t wanted = 0;
    if (!in.Count(1, 1, "expect-music takes playing, paused or stopped") ||
        !in.ReadChoice(0, {"playing", "paused", "stopped"}, wanted))
        return false;
    MainScene* mainScene = MainScene::Instance();
    engine::AudioSource* music = mainScene ? mainScene->bgmMain : nullptr;
    if (!music) {
        error = "no main music";
        return false;
    }
    const size_t state = music->IsPlaying() ? 0 : music->IsPaused() ? 1 : 2;
    if (state == wanted) return true;
    static constexpr const char* names[] = {"playing", "paused", "stopped"};
    error = std::string("the main music is ") + names[state];
    return false;
}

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

const bool registered = [] {
    DebugActions::Register("expect-music", ExpectMusic);
    DebugActions::Register("expect-push-registration", ExpectPushRegistration);
    return true;
}();

}  // namespace
