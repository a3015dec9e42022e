/*
 * Finds the live objects that debug actions work on and turns a failed lookup into an error text.
 * The lookups build on each other: the studio needs the main scene, and the background shown is
 * the editing one if active, otherwise the studio's. Entity search and change reports follow that
 * same choice, so a script acts on what is on screen.
 */
#include "automation/ActionTargets.h"

#include "app/MainScene.h"
#include "automation/ScriptArgs.h"
#include "character/Character.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "engine/scene/Node.h"
#include "scene/Background.h"
#include "scene/Entity.h"
#include "scene/MainCanvas.h"

MainScene* ActionTargets::Scene(std::string& error) {
    if (MainScene::HasInstance()) return MainScene::Instance();
    error = "no main scene";
    return nullptr;
}

MainCanvas* ActionTargets::Studio(std::string& error) {
    if (!Scene(error)) return nullptr;
    MainCanvas* canvas = MainCanvas::Studio();
    if (!canvas) error = "the main scene has no studio canvas";
    return canvas;
}

Background* ActionTargets::EditingBackground() {
    if (!MainScene::HasInstance()) return nullptr;
    engine::Node* node = MainScene::Instance()->editingBackground.Get();
    // The node can exist while hidden, so being active in the hierarchy is what counts as editing.
    return node && node->ActiveInHierarchy() ? node->GetComponent<Background>() : nullptr;
}

Background* ActionTargets::ShownBackground(std::string& error) {
    if (Background* editing = EditingBackground()) return editing;
    MainCanvas* studio = Studio(error);
    Background* background = studio ? studio->background.Get() : nullptr;
    // Written only when the studio was found, so that the reason Studio gave for its absence is
    // not overwritten.
    if (studio && !background) error = "the studio has no background";
    return background;
}

void ActionTargets::ReportChange(Background& background) {
    // Compared by address; with no editing background the result is null, which matches no
    // reference, and the studio is saved instead.
    if (&background == EditingBackground()) {
        background.OnEntityModified();
        return;
    }
    std::string ignored;
    if (MainCanvas* studio = Studio(ignored)) studio->SaveEntities();
}

Entity* ActionTargets::FindEntity(const std::string& name, std::string& error) {
    Background* background = ShownBackground(error);
    if (!background) return nullptr;
    for (Entity* entity : background->Entities())
        if (entity->GetNode()->Name() == name) return entity;
    // Placed characters are searched only outside editing, after the background's own entities, so
    // an entity there wins over a character of the same name.
    if (!EditingBackground())
        if (MainCanvas* studio = Studio(error))
            for (Entity* entity : studio->PlacedCharacters())
                if (entity->GetNode()->Name() == name) return entity;
    error = "no entity '" + name + "' on the background shown";
    return nullptr;
}

Character* ActionTargets::EditingCharacter(std::string& error) {
    MainScene* scene = Scene(error);
    Character* character = scene ? scene->editingCharacter.Get() : nullptr;
    if (scene && !character) error = "the main scene has no editing character";
    return character;
}

const PartsData* ActionTargets::Part(ScriptArgs& args, size_t i) {
    int32_t partId = 0;
    if (!args.ReadId(i, partId)) return nullptr;
    const PartsData* part = PartsData::Find(partId);
    if (!part) args.Fail("no part " + args[i] + " in the parts table");
    return part;
}

// A missing argument or an id of 0 succeeds with colorId 0. Otherwise the variation must belong to
// the part: one whose PartTypeId is 12 is refused for a part with TypeId 15. After such a refusal
// colorId still holds the rejected id, so callers use it only on true.
bool ActionTargets::ColorVariation(ScriptArgs& args, size_t i, const PartsData& part,
                                   int32_t& colorId) {
    colorId = 0;
    if (!args.Has(i)) return true;
    if (!args.ReadId(i, colorId)) return false;
    if (colorId == 0) return true;
    const ColorVariationData* variation = ColorVariationData::Find(colorId);
    if (!variation || variation->PartTypeId != part.TypeId)
        return args.Fail("no colour variation " + args[i] + " of part " +
                         std::to_string(part.TypeId));
    return true;
}
