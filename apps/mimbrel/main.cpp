/*
 * Starts the app from the command line: parsed arguments are written into shared services, the
 * engine is brought up with its first scene, and then either a script or the interactive loop
 * runs. Configure has to come before Init, because later steps read the services. Teardown follows
 * either kind of run, and a script that asked for a restart replaces the process only after it.
 * The exit code is 2 for unusable arguments or script, 1 when starting, restarting or a script
 * step fails, and 0 otherwise.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "AppHost.h"
#include "Bootstrap.h"
#include "CommandLine.h"
#include "ScriptCommands.h"
#include "ScriptRunner.h"
#include "app/GameBoot.h"
#include "cloud/CloudService.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/AtlasRegistry.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/services/Clock.h"
#include "engine/services/Services.h"

using namespace engine;

namespace {

// The app's icon in the UI atlas, shown as the window's icon.
constexpr const char* AppIconSprite = "app_icon";

// Applies the command line to the services before anything reads them.
bool Configure(const CommandLine& cl) {
    auto& sv = Services::Get();
    if (!cl.dataDir.empty()) sv.folders.SetDataDir(cl.dataDir);
    if (!cl.cacheDir.empty()) sv.folders.SetCacheDir(cl.cacheDir);
    if (!cl.picturesDir.empty()) sv.folders.SetPicturesDir(cl.picturesDir);
    if (!cl.contentDir.empty()) sv.folders.SetContentDir(cl.contentDir);
    sv.appInfo.SetPlatform(cl.platform);
    // Tests whether a value was given, not whether it is nonzero, so an explicit 0 is applied too;
    // the seed below works alike.
    if (cl.memoryMb) sv.appInfo.SetSystemMemoryMB(*cl.memoryMb);
    if (!cl.lang.empty()) sv.localization.SetDeviceLanguageOverride(cl.lang);
    if (!cl.now.empty() && !Clock::SetStart(cl.now)) {
        std::fprintf(stderr, "mimbrel: --now takes \"YYYY-MM-DD HH:MM:SS\", not '%s'\n",
                     cl.now.c_str());
        return false;
    }
    if (cl.seed) Random::Seed(*cl.seed);
    CloudService::Settings cloud;
    cloud.folder = cl.cloudDir;
    cloud.url = cl.cloudUrl;
    cloud.credentialsFile = cl.cloudCredentials;
    cloud.signedIn = cl.cloudSignedIn;
    cloud.connected = cl.cloudConnected;
    cloud.waitForWorker = cl.headless;
    CloudService::Get().Configure(std::move(cloud));
    if (cl.adsFill) sv.ads.SetFill(*cl.adsFill);
    if (cl.adsConsentRegion) sv.ads.SetConsentRegion(*cl.adsConsentRegion);
    // Scripted runs record links and shares instead of handing them to the desktop.
    if (!cl.script.empty()) sv.desktop.SetRecordOnly(true);
    if (!cl.safeArea.empty()) {
        float l, r, t, b;
        char c1, c2, c3;
        std::istringstream in(cl.safeArea);
        // The stream test stands first: when reading stops early some of c1 to c3 are unset, and
        // || then keeps them from being compared.
        if (!(in >> l >> c1 >> r >> c2 >> t >> c3 >> b) || c1 != ',' || c2 != ',' || c3 != ',') {
            std::fprintf(stderr, "mimbrel: --safe-area takes L,R,T,B, not '%s'\n",
                         cl.safeArea.c_str());
            return false;
        }
        // Turns four insets into x, y, width and height, with y taken from the bottom inset. At
        // 1920x1080, "10,20,30,40" gives {10, 40, 1890, 1010}.
        Screen::SetSafeArea({l, b, float(cl.width) - l - r, float(cl.height) - t - b});
    }
    return true;
}

// Logs a warning when --lang names no language of the phrase table: the app speaks English then.
void WarnOfUnknownLanguage(const std::string& lang) {
    if (lang.empty()) return;
    const auto languages = Services::Get().localization.Languages();
    if (CommandLine::NamesLanguage(lang, languages)) return;
    std::string known;
    for (const std::string& language : languages) known += (known.empty() ? "" : ", ") + language;
    Log::WarningF("--lang \"{}\" names no known language ({}, or a locale such as ko_KR); using {}",
                  lang, known, Services::Get().localization.DeviceLanguage());
}

// Starts this program again with the same arguments, continuing the script at `nextStep`.
[[noreturn]] void Restart(const CommandLine& cl, int nextStep, int failures) {
    std::vector<std::string> args{"/proc/self/exe"};
    for (size_t i = 0; i < cl.rawArguments.size(); ++i) {
        const std::string& a = cl.rawArguments[i];
        // Drops the pair of an earlier restart, flag and value, so that only the new values
        // appended below remain and the argument list does not grow with each restart.
        if (a == "--script-start-step" || a == "--script-failures") {
            ++i;
            continue;
        }
        args.push_back(a);
    }
    args.push_back("--script-start-step");
    args.push_back(std::to_string(nextStep));
    args.push_back("--script-failures");
    args.push_back(std::to_string(failures));
    // These pointers lead into the strings of `args`, which must not change from here until execv.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // execv discards the buffers of stdio, so output not yet written would be lost.
    std::fflush(nullptr);
    // Returns only on failure; on success the new program takes over this process.
    execv("/proc/self/exe", argv.data());
    std::perror("mimbrel: restart failed");
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl = CommandLine::Parse(argc, argv);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "mimbrel: %s\nTry 'mimbrel --help'.\n", cl.error.c_str());
        return 2;
    }
    if (cl.showHelp) {
        std::printf("%s", cl.helpText.c_str());
        return 0;
    }
    if (cl.showScriptHelp) {
        std::printf("%s", ScriptCommands::Help().c_str());
        return 0;
    }
    if (cl.showVersion) {
        std::printf("mimbrel %s\n", MIMBREL_VERSION);
        return 0;
    }
    if (!Configure(cl)) return 2;

    ScriptRunner runner;
    if (!cl.script.empty()) {
        std::string error;
        if (!runner.Load(cl.script, error)) {
            std::fprintf(stderr, "mimbrel: %s\n", error.c_str());
            return 2;
        }
        // Carries over the failures counted before a restart, so that the final count covers the
        // whole script.
        runner.SetFailures(cl.scriptFailures);
    }

    AppOptions options;
    options.headless = cl.headless;
    options.width = cl.width;
    options.height = cl.height;
    if (cl.sizeGiven) {
        options.windowWidth = cl.width;
        options.windowHeight = cl.height;
        options.rememberPlacement = false;
    }
    Application& app = Application::Instance();
    if (!app.Init(options)) return 1;
    Services::Get().appInfo.SetGraphicsDeviceVersion(app.GraphicsDescription());
    Services::Get().desktop.SetQuitHandler([&app] { app.RequestQuit(); });
    Log::InfoF("Content folder: {}", Services::Get().folders.ContentDir().string());
    if (!Bootstrap::Install() || !GameBoot::LoadFirstScene()) {
        std::fprintf(stderr, "mimbrel: the start scene could not be loaded from %s\n",
                     Services::Get().folders.ContentDir().c_str());
        app.Shutdown();
        return 1;
    }
    WarnOfUnknownLanguage(cl.lang);
    if (!cl.headless)
        if (auto icon = AtlasRegistry::GetSprite("UI", AppIconSprite)) app.SetWindowIcon(*icon);

    AppHost host;
    if (!cl.script.empty()) {
        runner.Run(host, cl.scriptStartStep);
    } else {
        app.RunLoop();
    }

    // Quitting is announced while the services are still up, and the wait for the cloud comes
    // after it, so that work begun by the announcement can still finish before the services shut
    // down.
    app.NotifyQuit();
    CloudService::Get().WaitIdle();
    Services::Get().Shutdown();
    Bootstrap::Uninstall();
    app.Shutdown();

    if (runner.RestartRequested()) Restart(cl, runner.NextStep(), runner.Failures());
    if (!cl.script.empty()) {
        std::fprintf(stderr, "%s: %d failed\n", cl.script.c_str(), runner.Failures());
        // Reduced to 0 or 1 because an exit status keeps only eight bits: 256 failures returned as
        // they are would read as success.
        return runner.Failures() == 0 ? 0 : 1;
    }
    return 0;
}
