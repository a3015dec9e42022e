#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/Color.h"
#include "engine/core/Vec4.h"

namespace engine {

class Texture;

// An instance of a named shader program with named parameters: colours, floats, vectors and
// textures. Each image owns its own material; materials are never shared between images.
class Material {
  public:
    // The programs the engine knows.
    static constexpr const char* ColorVariation = "Mimbrel/ColorVariation";
    static constexpr const char* MultiplyDeco = "Mimbrel/MultiplyDeco";
    static constexpr const char* AddColor = "Mimbrel/AddColor";
    static constexpr const char* GradationHairIcon = "Mimbrel/GradationHairIcon";

    explicit Material(std::string shaderName);

    // The program's name, e.g. "Mimbrel/ColorVariation".
    const std::string& ShaderName() const { return shader; }
    // True when the program declares the parameter or it was set.
    bool HasProperty(const std::string& name) const;
    // True when the parameter was set on this material.
    bool IsSet(const std::string& name) const { return values.count(name) > 0; }

    void SetColor(const std::string& name, const Color& value);
    // The colour, or `def` when unset.
    Color GetColor(const std::string& name, Color def = {0, 0, 0, 0}) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name, float def = 0) const;
    void SetVector(const std::string& name, const Vec4& value);
    Vec4 GetVector(const std::string& name, Vec4 def = {}) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> value);
    // The texture, or null when unset.
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;

    // Counts changes of any parameter value; setting the same value again changes nothing.
    uint64_t Revision() const { return revision; }
    // A hash of the program and every parameter (textures by identity and pixel revision).
    uint64_t Hash() const;

  private:
    using Value = std::variant<Color, float, Vec4, std::shared_ptr<Texture>>;
    void Set(const std::string& name, Value value);

    std::string shader;
    std::map<std::string, Value> values;
    uint64_t revision = 0;
};

}  // namespace engine
