/*
 * Holds the declared fields of a component and checks layout JSON against them. Entries stay in
 * one vector, base class first, and a later entry of the same name overrides an earlier one. Check
 * looks each key up with Find, tests its value with Accepts and words the problem with Describe.
 * Accepts and Describe both walk one table of kinds, so a kind left out of that table would match
 * no value and have no words.
 */
#include "engine/layout/LayoutFieldList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Color.h"

namespace engine {

namespace {

bool AllNumbers(const nlohmann::json& value, size_t count) {
    return value.is_array() && value.size() == count &&
           std::all_of(value.begin(), value.end(), [](auto& v) { return v.is_number(); });
}

// Each kind with its words for messages, in the order messages list them.
const std::pair<LayoutType, const char*> kKindWords[] = {
    {LayoutType::Bool, "a boolean"},
    {LayoutType::Integer, "a whole number"},
    {LayoutType::Number, "a number"},
    {LayoutType::Text, "text"},
    {LayoutType::Vector, "[x, y]"},
    {LayoutType::Quad, "four numbers"},
    {LayoutType::Color, "a colour (\"#RRGGBB[AA]\" or [r, g, b, a])"},
    {LayoutType::Node, "a node name"},
    {LayoutType::Nodes, "a list of node names"},
    {LayoutType::List, "a list"},
    {LayoutType::Object, "an object"},
};

// `kind` must be a single bit: a combination such as Number | Vector matches no case and ends in
// false, which is why Accepts splits it first.
bool AcceptsOne(LayoutType kind, const nlohmann::json& v) {
    switch (kind) {
        case LayoutType::Bool:
            return v.is_boolean();
        case LayoutType::Integer:
            // JSON may write a whole number with a point: 3.0 is accepted, 2.5 is not.
            return v.is_number_integer() ||
                   (v.is_number_float() && std::trunc(v.get<double>()) == v.get<double>());
        case LayoutType::Number:
            return v.is_number();
        case LayoutType::Text:
        case LayoutType::Node:
            return v.is_string();
        case LayoutType::Vector:
            return AllNumbers(v, 2);
        case LayoutType::Quad:
            return AllNumbers(v, 4);
        case LayoutType::Color:
            return (v.is_string() && Color::FromHtml(v.get<std::string>())) || AllNumbers(v, 3) ||
                   AllNumbers(v, 4);
        case LayoutType::Nodes:
            // An empty array passes, as there is no entry to fail the test.
            return v.is_array() &&
                   std::all_of(v.begin(), v.end(), [](auto& n) { return n.is_string(); });
        case LayoutType::List:
            return v.is_array();
        case LayoutType::Object:
            return v.is_object();
    }
    return false;
}

}  // namespace

LayoutFieldList::LayoutFieldList(std::initializer_list<LayoutField> own) : fields(own) {}

LayoutFieldList::LayoutFieldList(const LayoutFieldList& base,
                                 std::initializer_list<LayoutField> own)
    : fields(base.fields) {
    // Own fields go last because Find searches from the end.
    fields.insert(fields.end(), own.begin(), own.end());
}

void LayoutFieldList::Append(const std::vector<LayoutField>& more) {
    // Growing the vector may move its entries, so a pointer from Find must not be kept across this
    // call.
    fields.insert(fields.end(), more.begin(), more.end());
}

const LayoutField* LayoutFieldList::Find(std::string_view name) const {
    // A derived class may declare a field again; its own declaration is the one that counts.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (name == it->name) return &*it;
    return nullptr;
}

std::vector<LayoutFieldList::Problem> LayoutFieldList::Check(const nlohmann::json& object,
                                                             const LayoutFieldList* common) const {
    std::vector<Problem> problems;
    if (!object.is_object()) return {{"", "should be an object"}};
    for (auto it = object.begin(); it != object.end(); ++it) {
        const LayoutField* field = Find(it.key());
        if (!field && common) field = common->Find(it.key());
        if (!field)
            problems.push_back({it.key(), "unknown key"});
        else if (!Accepts(field->type, *it))
            problems.push_back({it.key(), "should be " + Describe(field->type)});
    }
    for (const LayoutFieldList* list : {common, this}) {
        if (!list) continue;
        // Within a list, only the entry Find would return can report a missing key. So a field
        // required in a base class and declared again as optional is not asked for.
        for (const LayoutField& field : list->fields)
            if (field.required && !object.contains(field.name) && list->Find(field.name) == &field)
                problems.push_back({field.name, "is required"});
    }
    return problems;
}

// One matching kind is enough: for Number | Vector, 3 and [1, 2] pass while [1, 2, 3] fails.
bool LayoutFieldList::Accepts(LayoutType type, const nlohmann::json& value) {
    for (const auto& [kind, words] : kKindWords)
        if ((type & kind) && AcceptsOne(kind, value)) return true;
    return false;
}

std::string LayoutFieldList::Describe(LayoutType type) {
    std::string out;
    for (const auto& [kind, words] : kKindWords) {
        if (!(type & kind)) continue;
        if (!out.empty()) out += " or ";
        out += words;
    }
    return out;
}

}  // namespace engine
