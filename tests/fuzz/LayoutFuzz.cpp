// Fuzz target: arbitrary text read as a scene file and run for one frame.
//
// Nodes of the text may include the layout "Self", which is the text itself, so that included
// layouts and their cycles are reached too; every other include is missing. Besides the
// sanitizers, it checks that a scene builds exactly when its text parses as JSON.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/World.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// The input of the current run, parsed, for includes of "Self".
nlohmann::json& Current() {
    static nlohmann::json current;
    return current;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = [] {
        engine::Log::SetConsole(false);
        engine::LayoutLoader::SetIncludeSource(
            [](const std::string& name) -> std::optional<nlohmann::json> {
                if (name == "Self") return Current();
                return std::nullopt;
            });
        return true;
    }();
    (void)prepared;

    const std::string text(reinterpret_cast<const char*>(data), size);
    Current() = nlohmann::json::parse(text, nullptr, false);
    engine::World::Reset();
    const bool built = engine::LayoutLoader::BuildScene(text, "Fuzz.json");
    Check(built == !Current().is_discarded());
    engine::World::Instance().RunUpdate();
    engine::World::Instance().RunLateUpdate();
    engine::World::Reset();
    engine::Log::Clear();
    return 0;
}
