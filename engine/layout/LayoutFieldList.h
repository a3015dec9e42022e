#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The kinds of value a layout field may hold. A field may accept several, joined with |.
enum class LayoutType : unsigned {
    Bool = 1u << 0,
    // A whole number (a fraction is refused).
    Integer = 1u << 1,
    // Any number.
    Number = 1u << 2,
    Text = 1u << 3,
    // [x, y].
    Vector = 1u << 4,
    // Four numbers, such as [left, bottom, right, top] or [x, y, width, height].
    Quad = 1u << 5,
    // "#RRGGBB[AA]" or [r, g, b] / [r, g, b, a] in 0..1.
    Color = 1u << 6,
    // The name or relative path of a node of the same layout ("." is the component's own).
    Node = 1u << 7,
    // An array of node names.
    Nodes = 1u << 8,
    // Any array (entries read by the component itself).
    List = 1u << 9,
    // Any object (read by the component itself).
    Object = 1u << 10,
};

constexpr LayoutType operator|(LayoutType a, LayoutType b) {
    return static_cast<LayoutType>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool operator&(LayoutType a, LayoutType b) {
    return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}

// One field a component reads from its layout object.
struct LayoutField {
    const char* name;
    LayoutType type;
    // Whether a layout must give it.
    bool required = false;
};

// The fields a component class reads in Configure, with those of the classes it derives from
// (declared with MIMBREL_LAYOUT_FIELDS beside Configure, composed by the component registry).
// The content builder checks layout files against these lists, and the layout loader checks
// each component object against its list before Configure reads it.
class LayoutFieldList {
  public:
    // What is wrong with one key of a layout object.
    struct Problem {
        std::string key;
        std::string text;
    };

    LayoutFieldList(std::initializer_list<LayoutField> own);
    // The fields of `base` followed by `own`.
    LayoutFieldList(const LayoutFieldList& base, std::initializer_list<LayoutField> own);

    // Adds `more` after the fields already listed.
    void Append(const std::vector<LayoutField>& more);
    // The field of that name, or null.
    const LayoutField* Find(std::string_view name) const;
    const std::vector<LayoutField>& All() const { return fields; }

    // Problems of `object` against this list: keys it does not declare (other than those of
    // `common`, which are checked too), values of the wrong kind, required fields left out.
    std::vector<Problem> Check(const nlohmann::json& object,
                               const LayoutFieldList* common = nullptr) const;
    // True when `value` is of one of the kinds in `type`.
    static bool Accepts(LayoutType type, const nlohmann::json& value);
    // The kinds in `type` as words for messages ("a boolean or a number").
    static std::string Describe(LayoutType type);

  private:
    std::vector<LayoutField> fields;
};

}  // namespace engine
