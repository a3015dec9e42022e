#pragma once

#include <memory>
#include <string>

namespace engine {
class Package;
}

// Connects the engine to the shipped content before the first scene loads: scenes and phrases
// from the "ui" package, clips from the "sounds" package, fonts per language. The game's asset
// catalogue opens every package again when the main scene wakes and takes over atlas requests.
class Bootstrap {
public:
    // Opens the start-up packages from the content folder and installs the engine's hooks.
    static void Install();
    // Drops the packages (at quit).
    static void Uninstall();

private:
    static std::shared_ptr<engine::Package> OpenPackage(const std::string& name);
};
