#pragma once

// The game's class-level state in one place: the app calls ResetAll once before the first scene
// loads and again between runs when it restarts in-process, so that a run never sees what the
// previous one left behind.
class GameStatics {
  public:
    // Lets every singleton class hand out instances again, empties the open-popup stack and
    // closes the asset packages with everything loaded from them.
    static void ResetAll();
};
