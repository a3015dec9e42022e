#pragma once

#include <memory>

#include "engine/core/Rect.h"
#include "engine/render/Graphic.h"

namespace engine {

class Texture;

// Shows a whole texture (or the part `uvRect` names) in the node's rectangle: photos, captures.
class RawImage : public Graphic {
  public:
    const char* TypeName() const override { return "RawImage"; }

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    void SetTexture(std::shared_ptr<Texture> t) { texture = std::move(t); }
    // The part of the texture shown, in 0..1 with the origin at the lower-left corner.
    engine::Rect UvRect() const { return uvRect; }
    void SetUvRect(const engine::Rect& r) { uvRect = r; }

    void Draw(RenderContext& context) override;
    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;

  private:
    std::shared_ptr<Texture> texture;
    engine::Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
