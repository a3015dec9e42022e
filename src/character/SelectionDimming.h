#pragma once

namespace engine {
class Image;
class Material;
class Node;
}  // namespace engine

// The material side of the dimming that marks a selected placed object: the six colours of
// every colour-variation material are scaled by Factor while selected and back afterwards.
class SelectionDimming {
  public:
    // Brightness of a selected object.
    static constexpr float Factor = 0.6f;

    // Multiplies the set colours "_Color1" .. "_Color6" of a colour-variation material by
    // Factor in all four channels; other programs are left alone.
    static void Dim(engine::Material& material);
    // Divides them by Factor again.
    static void Undim(engine::Material& material);
    // Dims, or undims, the material of every image in the subtree of `root`, hidden ones
    // included, so that a part shown later is restored like the others.
    static void DimImages(engine::Node& root);
    static void UndimImages(engine::Node& root);

  private:
    // Multiplies (dim) or divides the set colours of a colour-variation material by Factor.
    static void Scale(engine::Material& material, bool dim);
    // Does that to the material of every image below `root`.
    static void ScaleImages(engine::Node& root, bool dim);
};
