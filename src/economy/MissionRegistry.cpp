/*
 * Maps the class names used by the mission table to mission kinds and factories. Create and KindOf
 * share one lookup in a constant table, so a name known to one is known to the other. A new
 * mission class needs an entry here before a table row can use it.
 */
#include "economy/MissionRegistry.h"

#include <array>
#include <functional>

#include "economy/MissionFollowOfficial.h"
#include "economy/MissionGetFreeCookies.h"
#include "economy/MissionGetParts.h"
#include "economy/MissionSaveBackground.h"
#include "economy/MissionSaveCharacter.h"
#include "economy/MissionShareCharacter.h"
#include "economy/MissionWriteReview.h"

namespace {

// One kind: its class name, its kind and how to make one.
struct Entry {
    std::string_view name;
    MissionKind kind;
    // A plain function pointer, which lets the whole table be constexpr.
    std::unique_ptr<Mission> (*create)();
};

// Gives each mission class a factory of the same signature, so that their addresses fit in one
// table.
template <typename T>
std::unique_ptr<Mission> Make() {
    return std::make_unique<T>();
}

// Every kind, by the names the mission table uses.
constexpr std::array<Entry, 7> Kinds = {{
    {"MissionGetParts", MissionGetParts::KindOf, &Make<MissionGetParts>},
    {"MissionSaveCharacter", MissionSaveCharacter::KindOf, &Make<MissionSaveCharacter>},
    {"MissionSaveBackground", MissionSaveBackground::KindOf, &Make<MissionSaveBackground>},
    {"MissionShareCharacter", MissionShareCharacter::KindOf, &Make<MissionShareCharacter>},
    {"MissionGetFreeCookies", MissionGetFreeCookies::KindOf, &Make<MissionGetFreeCookies>},
    {"MissionFollowOfficial", MissionFollowOfficial::KindOf, &Make<MissionFollowOfficial>},
    {"MissionWriteReview", MissionWriteReview::KindOf, &Make<MissionWriteReview>},
}};

// Compares whole names, case included. The returned pointer refers to the static table and stays
// valid.
const Entry* Find(std::string_view scriptName) {
    for (const Entry& entry : Kinds)
        if (entry.name == scriptName) return &entry;
    return nullptr;
}

}  // namespace

// Each call makes a separate object that the caller owns.
std::unique_ptr<Mission> MissionRegistry::Create(std::string_view scriptName) {
    const Entry* entry = Find(scriptName);
    return entry ? entry->create() : nullptr;
}

// Answers from the table without building a mission.
std::optional<MissionKind> MissionRegistry::KindOf(std::string_view scriptName) {
    const Entry* entry = Find(scriptName);
    if (!entry) return std::nullopt;
    return entry->kind;
}
