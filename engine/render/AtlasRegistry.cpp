/*
 * Keeps atlases by name in one process-wide state and asks the installed handler for names it does
 * not know. RequestAtlas answers from the map, from the record of failures, or queues the callback
 * until the handler replies. GetAtlas turns that into a synchronous call, and the two sprite
 * lookups build on it and differ only in logging.
 */
#include "engine/render/AtlasRegistry.h"

#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

struct AtlasRegistry::State {
    RequestHandler handler;
    std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases;
    // Callbacks waiting for an atlas the handler has not answered yet.
    std::map<std::string, std::vector<Callback>> waiting;
    // Atlases the current handler answered with none: asked again only after a new handler.
    std::set<std::string> failed;
};

AtlasRegistry::State& AtlasRegistry::Get() {
    static State state;
    return state;
}

void AtlasRegistry::SetRequestHandler(RequestHandler handler) {
    State& s = Get();
    s.handler = std::move(handler);
    s.failed.clear();
}

void AtlasRegistry::Register(std::shared_ptr<SpriteAtlas> atlas) {
    if (!atlas) return;
    State& s = Get();
    s.failed.erase(atlas->Name());
    // std::move is only a cast here: the pointer is emptied inside the assignment, after Name()
    // has given the key.
    s.atlases[atlas->Name()] = std::move(atlas);
}

void AtlasRegistry::RequestAtlas(const std::string& atlasName, Callback callback) {
    State& s = Get();
    if (auto it = s.atlases.find(atlasName); it != s.atlases.end()) {
        if (callback) callback(it->second);
        return;
    }
    // Without a handler the answer is null but the name is not recorded as failed, so it is
    // requested normally once a handler exists.
    if (!s.handler || s.failed.contains(atlasName)) {
        if (callback) callback(nullptr);
        return;
    }
    auto& queue = s.waiting[atlasName];
    // Queued before the handler runs, because the handler may answer inside its call. That answer
    // erases the map entry, so `queue` must not be used after the call.
    queue.push_back(std::move(callback));
    // One request per atlas while the handler works on it.
    if (queue.size() > 1) return;
    s.handler(atlasName, [atlasName](std::shared_ptr<SpriteAtlas> atlas) {
        State& st = Get();
        if (atlas)
            st.atlases[atlasName] = atlas;
        else
            st.failed.insert(atlasName);
        // The list is taken out and its entry erased before any callback runs, so a callback may
        // request the same atlas again without disturbing this loop.
        auto callbacks = std::move(st.waiting[atlasName]);
        st.waiting.erase(atlasName);
        for (auto& cb : callbacks)
            if (cb) cb(atlas);
    });
}

std::shared_ptr<SpriteAtlas> AtlasRegistry::GetAtlas(const std::string& atlasName) {
    // The holder outlives this call in case the handler answers later.
    auto result = std::make_shared<std::shared_ptr<SpriteAtlas>>();
    // While an answer is pending, each call returns null and queues one more callback without
    // asking the handler again.
    RequestAtlas(atlasName, [result](std::shared_ptr<SpriteAtlas> a) { *result = std::move(a); });
    return *result;
}

std::shared_ptr<Sprite> AtlasRegistry::FindSprite(const std::string& atlasName,
                                                  const std::string& spriteName) {
    auto atlas = GetAtlas(atlasName);
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

std::shared_ptr<Sprite> AtlasRegistry::GetSprite(const std::string& atlasName,
                                                 const std::string& spriteName) {
    auto atlas = GetAtlas(atlasName);
    if (!atlas) {
        Log::WarningF("Atlas '{}' is not available (sprite '{}')", atlasName, spriteName);
        return nullptr;
    }
    auto sprite = atlas->GetSprite(spriteName);
    if (!sprite) Log::WarningF("Sprite '{}' is missing in atlas '{}'", spriteName, atlasName);
    return sprite;
}

void AtlasRegistry::Clear() {
    State& s = Get();
    s.handler = nullptr;
    s.atlases.clear();
    s.waiting.clear();
    s.failed.clear();
}

}  // namespace engine
