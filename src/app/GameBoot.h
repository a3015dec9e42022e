#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// Brings the game up in the engine's world: scenes are read from the "ui" package ("layouts/" +
// scene name + ".json", found like every package by the asset catalogue) and built by the
// layout loader. The app calls Configure once per run (after GameStatics::ResetAll) and then
// loads the first scene.
class GameBoot {
  public:
    // The first scene of a run.
    static constexpr const char* FirstSceneName = "Start";

    // Opens the scene package and installs the world's scene source and builder. False (logged)
    // when the "ui" package cannot be opened.
    static bool Configure();
    // Loads the first scene; false when it cannot be read.
    static bool LoadFirstScene();
    // Closes the scene package (after the world has been reset).
    static void Shutdown();
    // Reads the layout text of scene `name`; false when there is none.
    static bool ReadScene(const std::string& name, std::string& text);
    // The ready-made object a layout includes as "package/Name" ("entities/Character"), parsed.
    static std::optional<nlohmann::json> ReadInclude(const std::string& name);
};
