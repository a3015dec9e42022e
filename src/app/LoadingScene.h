#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class Image;
class LayoutBinder;
}  // namespace engine

// The loading screen's controller: loads the main scene in the background and shows the load's
// progress on a filled image until the main scene replaces the loading screen.
//
// Layout fields (node names): "progressBar" (an image of the filled type), optional.
class LoadingScene : public engine::Component {
  public:
    const char* TypeName() const override { return "LoadingScene"; }

    // The scene loaded.
    static constexpr const char* NextSceneName = "Main";

    // Filled from 0 to 1 with the load's progress.
    engine::Image* progressBar = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Starts LoadScene.
    void Start() override;

    // Starts the asynchronous load of "Main" and follows it once per frame until it is done.
    engine::Routine LoadScene();
};
