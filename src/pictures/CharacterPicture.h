#pragma once

#include <memory>
#include <optional>

#include "core/Subscription.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

class PictureWriter;

namespace engine {
class Texture;
struct Color;
}  // namespace engine

// Saves the edited character alone, as it is shown, on transparency: its figure rectangle at the
// screen's scale times the picture scale, drawn twice (over black and over white) so that every
// pixel's straight colour and alpha come back, multiplying parts included, and written into the
// album as MB_yyyyMMdd_HHmmss_character.png on a worker thread.
class CharacterPicture : public engine::Component {
  public:
    const char* TypeName() const override { return "CharacterPicture"; }

    CharacterPicture();
    ~CharacterPicture() override;

    // Saves a picture whenever the edit menu asks for one.
    void Awake() override;
    // Stops listening and finishes the pictures still being written.
    void OnDestroy() override;

    // Takes the edited character's picture at the picture scale and saves it into the album.
    void Save();

    // The edited character's figure rectangle on the screen (world units), or none without an
    // edited character.
    static std::optional<engine::Rect> FigureRect();
    // The edited character alone over `background`, its figure rectangle at `scale` times the
    // screen's pixels; null (logged) when it cannot be drawn.
    static std::shared_ptr<engine::Texture> Draw(const engine::Color& background, int scale);
    // The edited character on transparency at `scale`; null (logged) when it cannot be drawn.
    static std::shared_ptr<engine::Texture> Take(int scale);
    // The straight RGBA picture whose drawing over black is `overBlack` and over white
    // `overWhite` (two opaque pictures of one size): alpha is one minus the least share by which
    // the two differ in a channel, and the colour is the one that, laid over white with that
    // alpha, gives the drawing over white (for parts laid over others, also the drawing over
    // black divided by alpha).
    static std::shared_ptr<engine::Texture> Unblend(const engine::Texture& overBlack,
                                                    const engine::Texture& overWhite);

    // The writer the pictures go through (tests wait for it).
    PictureWriter& Writer() { return *writer; }

  private:
    std::unique_ptr<PictureWriter> writer;
    Subscription askedSubscription;
};
