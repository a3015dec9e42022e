#pragma once

class Character;

namespace engine {
class Node;
}

// The small live figures of saved characters that the slot list and the detail popup show.
class CharacterPreview {
  public:
    // The entity template of characters.
    static constexpr const char* CharacterTemplateName = "Character";

    // A character built from the character template under `holder` at `scale`, or null.
    static Character* Build(engine::Node* holder, float scale);
};
