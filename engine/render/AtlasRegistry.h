#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Sprite;
class SpriteAtlas;

// The sprite atlases known by name. An atlas is loaded on its first request through the request
// handler (the asset catalogue installs one), which answers through a callback, at once or
// later; an answered atlas is kept, and so is a "none" answer: a name the handler could not load
// is not asked for again until another handler is installed.
class AtlasRegistry {
  public:
    // Receives the loaded atlas, or null when there is none of that name.
    using Callback = std::function<void(std::shared_ptr<SpriteAtlas>)>;
    // Loads an atlas by name and answers through the callback.
    using RequestHandler = std::function<void(const std::string& atlasName, Callback callback)>;

    // Installs the handler asked for atlases not loaded yet (replaces the earlier one).
    static void SetRequestHandler(RequestHandler handler);
    // Makes an atlas known without a request (atlases built in code, tests).
    static void Register(std::shared_ptr<SpriteAtlas> atlas);
    // Answers with the atlas: at once when it is known, otherwise once the handler answered.
    static void RequestAtlas(const std::string& atlasName, Callback callback);
    // The atlas if it is known or the handler answers at once; null otherwise (not logged).
    static std::shared_ptr<SpriteAtlas> GetAtlas(const std::string& atlasName);
    // The sprite, or null with one log line naming what is missing.
    static std::shared_ptr<Sprite> GetSprite(const std::string& atlasName,
                                             const std::string& spriteName);
    // The sprite, or null without a log line (for lookups where absence is normal).
    static std::shared_ptr<Sprite> FindSprite(const std::string& atlasName,
                                              const std::string& spriteName);
    // Forgets every atlas and the handler (tests and restarts).
    static void Clear();

  private:
    struct State;
    static State& Get();
};

}  // namespace engine
