#pragma once

#include <cstdint>
#include <string>

class Background;
class Character;
class Entity;
class MainCanvas;
class MainScene;
class PartsData;
class ScriptArgs;

// What debug actions act on in the running game, each found one way with its error text: the
// main scene, the studio, the background shown, its entities, the editing character and parts.
class ActionTargets {
  public:
    // The main scene, or null with "no main scene" in `error`.
    static MainScene* Scene(std::string& error);
    // The studio canvas of the main scene, or null with the reason in `error`.
    static MainCanvas* Studio(std::string& error);
    // The editing background while it is shown, else null.
    static Background* EditingBackground();
    // The background shown: the editing one while editing, else the studio's.
    static Background* ShownBackground(std::string& error);
    // Reports a change as the manipulation handlers do: the editing background becomes dirty,
    // the studio is stored.
    static void ReportChange(Background& background);
    // The entity node `name` of the background shown or among the studio's placed characters.
    static Entity* FindEntity(const std::string& name, std::string& error);

    // The main scene's editing character, or null with the reason in `error`.
    static Character* EditingCharacter(std::string& error);
    // The part whose id is argument `i`, or null with the reason in the arguments' error.
    static const PartsData* Part(ScriptArgs& args, size_t i);
    // Reads the optional colour variation id at argument `i` of `part` into `colorId` (0 when
    // it is not given); false when it names no variation of that part.
    static bool ColorVariation(ScriptArgs& args, size_t i, const PartsData& part, int32_t& colorId);
};
