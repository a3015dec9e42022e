#pragma once

#include <memory>
#include <string>

namespace engine {
class Package;
}

// Connects the engine to the shipped content before the first scene loads: scenes (through the
// game's boot), phrases, animator controllers and the UI atlas from the "ui" package, clips from
// the "sounds" package, fonts per language. The game's asset catalogue opens every package again
// when the main scene wakes and takes over atlas and clip requests.
class Bootstrap {
  public:
    // Installs the engine's hooks; false when the scenes cannot be read.
    static bool Install();
    // Drops the packages and hooks (at quit).
    static void Uninstall();
};
