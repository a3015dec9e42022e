#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

namespace engine {
class Image;
class LayoutBinder;
}  // namespace engine

// The first run: makes sure the studio has a background, points at the menu with a moving
// arrow, and on the first press of a main button stores a sample character and a sample
// background so that the lists are not empty.
//
// Layout fields (node names): "arrow" (an image).
class Tutorial : public engine::Component {
  public:
    // Picture of the background made for an empty studio, and of the sample background.
    static constexpr int32_t FirstBackgroundImageId = 1500;
    static constexpr int32_t SampleBackgroundImageId = 1602;
    // The arrow's local x at the far end of its move, and the seconds of one way.
    static constexpr float ArrowTargetX = 310;
    static constexpr float ArrowSeconds = 0.5f;

    const char* TypeName() const override { return "Tutorial"; }

    // The tutorial of the main scene, or null.
    static Tutorial* Instance() { return instance.Get(); }

    // Points at the menu.
    engine::WeakHandle<engine::Image> arrow;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    void Awake() override;
    // Runs the tutorial once the studio is up.
    void Start() override;
    void OnDestroy() override;

    // Hides itself when the tutorial is over; otherwise gives the studio a background and
    // starts the arrow.
    void Initialize();
    // The first press of a main button ends the tutorial and stores the samples.
    void OnButtonPressed();
    // Tells the tutorial that a main button was pressed, when there is one.
    static void NotifyButtonPressed();

  private:
    // Stores a background with the first picture when none is saved and shows the newest.
    void CreateBackground();
    void SaveTutorialCharacter();
    void SaveTutorialBackground();

    static inline engine::WeakHandle<Tutorial> instance;
};
