/*
 * Builds a scaled character figure from the entity template for widgets that show a saved
 * character.
 */
#include "editor_ui/CharacterPreview.h"

#include "character/Character.h"
#include "data/AssetLoader.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"

Character* CharacterPreview::Build(engine::Node* holder, float scale) {
    const nlohmann::json* layout = AssetLoader::GetEntity(CharacterTemplateName);
    if (!holder || !layout) return nullptr;
    engine::Node* node = engine::LayoutLoader::Instantiate(*layout, holder, CharacterTemplateName);
    if (!node) return nullptr;
    node->Rect().SetLocalScale({scale, scale});
    // Also null when the template's root node has no Character.
    return node->GetComponent<Character>();
}
