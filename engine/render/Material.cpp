/*
 * Stores a program name with a map of typed parameter values and reports when they change. The
 * four typed setters funnel into Set, which stores a value and raises the revision only if it
 * differs, while the getters fall back to a default. Revision is a cheap counter local to one
 * material; Hash is computed from the contents, so two materials with equal contents agree, and
 * MaterialBaker extends it into its cache key.
 */
#include "engine/render/Material.h"

#include <cstring>
#include <set>

#include "engine/render/Texture.h"

namespace engine {

namespace {

// The parameters each program declares.
const std::set<std::string>& Declared(const std::string& shader) {
    static const std::set<std::string> colorVariation = {"_Color1Tex",
                                                         "_Color1TexAtlasOffset",
                                                         "_Color1TexAtlasRect",
                                                         "_Color2Tex",
                                                         "_Color2TexAtlasOffset",
                                                         "_Color2TexAtlasRect",
                                                         "_BaseColor",
                                                         "_Color1",
                                                         "_Color2",
                                                         "_Color3",
                                                         "_Color4",
                                                         "_Color5",
                                                         "_Color6"};
    static const std::set<std::string> addColor = {"_AddColor"};
    static const std::set<std::string> hairIcon = {"_TexAtlasMinMaxV"};
    // Other programs, MultiplyDeco among them, share this empty set, so HasProperty is true for
    // them only after a set. The sets are static because the function returns a reference.
    static const std::set<std::string> none;
    if (shader == Material::ColorVariation) return colorVariation;
    if (shader == Material::AddColor) return addColor;
    if (shader == Material::GradationHairIcon) return hairIcon;
    return none;
}

// FNV-1a over raw bytes.
void Mix(uint64_t& h, const void* data, size_t n) {
    // Carries h from call to call, so the order of the calls matters; zero bytes leave it
    // unchanged.
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

}  // namespace

Material::Material(std::string shaderName) : shader(std::move(shaderName)) {}

bool Material::HasProperty(const std::string& name) const {
    return IsSet(name) || Declared(shader).count(name) > 0;
}

void Material::Set(const std::string& name, Value value) {
    auto it = values.find(name);
    // Variant equality compares the type first, then the value. Textures compare by pointer, so
    // new pixels in the same texture do not raise the revision; Hash catches those.
    if (it != values.end() && it->second == value) return;
    values[name] = std::move(value);
    ++revision;
}

void Material::SetColor(const std::string& name, const Color& value) {
    Set(name, value);
}
void Material::SetFloat(const std::string& name, float value) {
    Set(name, value);
}
void Material::SetVector(const std::string& name, const Vec4& value) {
    Set(name, value);
}
void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> value) {
    Set(name, std::move(value));
}

Color Material::GetColor(const std::string& name, Color def) const {
    auto it = values.find(name);
    if (it == values.end()) return def;
    // A value stored under another type counts as unset here: after SetFloat("_Color1", 1),
    // GetColor returns def although IsSet is true.
    if (auto* c = std::get_if<Color>(&it->second)) return *c;
    return def;
}

float Material::GetFloat(const std::string& name, float def) const {
    auto it = values.find(name);
    if (it == values.end()) return def;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return def;
}

Vec4 Material::GetVector(const std::string& name, Vec4 def) const {
    auto it = values.find(name);
    if (it == values.end()) return def;
    if (auto* v = std::get_if<Vec4>(&it->second)) return *v;
    return def;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = values.find(name);
    if (it == values.end()) return nullptr;
    // A stored null also gives null; only IsSet tells it from an unset name.
    if (auto* t = std::get_if<std::shared_ptr<Texture>>(&it->second)) return *t;
    return nullptr;
}

uint64_t Material::Hash() const {
    uint64_t h = 1469598103934665603ull;
    Mix(h, shader.data(), shader.size());
    // The map iterates in name order, so the order in which parameters were set does not affect
    // the hash.
    for (auto& [name, value] : values) {
        Mix(h, name.data(), name.size());
        const auto index = value.index();
        // Keeps values of different types with the same bytes apart, such as a colour and a
        // vector.
        Mix(h, &index, sizeof index);
        if (auto* c = std::get_if<Color>(&value))
            Mix(h, c, sizeof *c);
        else if (auto* f = std::get_if<float>(&value))
            Mix(h, f, sizeof *f);
        else if (auto* v = std::get_if<Vec4>(&value))
            Mix(h, v, sizeof *v);
        else if (auto* t = std::get_if<std::shared_ptr<Texture>>(&value)) {
            const Texture* raw = t->get();
            Mix(h, &raw, sizeof raw);
            // The pointer stays the same when pixels are rewritten, so the texture's revision is
            // mixed in too.
            const uint64_t rev = raw ? raw->Revision() : 0;
            Mix(h, &rev, sizeof rev);
        }
    }
    return h;
}

}  // namespace engine
