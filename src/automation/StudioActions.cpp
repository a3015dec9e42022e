// Debug actions for automation scripts that fill the studio where taps on the menus and the slot
// lists are not possible:
//   "studio-show"                       back to the studio
//   "character-save-slot"               stores the editing character into its slot (a new one
//                                       the first time)
//   "studio-place-character SLOT"       puts the saved character of that slot on the studio and
//                                       selects it, as the slot list does
//   "studio-import-photo"               asks the device gallery for a picture (a script answers
//                                       with "gallery-answer FILE") and shows it in the studio
//                                       with the photo panel, loaded as the screenshot screen
//                                       loads it

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MainScene.h"
#include "automation/ActionTargets.h"
#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "character/Character.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "pictures/PhotoLoader.h"
#include "scene/Entity.h"
#include "scene/ImportedImage.h"
#include "scene/MainCanvas.h"

namespace {

using Args = std::vector<std::string>;

bool StudioShow(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    MainScene* scene = ActionTargets::Scene(error);
    if (!scene || !in.None("studio-show")) return false;
    scene->LeaveEditor();
    return true;
}

bool CharacterSaveSlot(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    MainScene* scene = ActionTargets::Scene(error);
    if (!scene) return false;
    Character* character = scene->editingCharacter.Get();
    if (in.Size() != 0 || !character)
        return in.Fail("character-save-slot takes no arguments and needs the editing character");
    SaveDataCharacter record = character->GetSaveData();
    record.slotId = scene->SelectedSlotId();
    record = SaveData::Instance()->SaveCharacterSlot(record);
    character->IsDirty = false;
    scene->SetSelectedSlotId(record.slotId);
    return true;
}

bool StudioPlaceCharacter(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    MainCanvas* studio = ActionTargets::Studio(error);
    int32_t slotId = 0;
    if (!studio || !in.Count(1, 1, "studio-place-character takes a character slot id") ||
        !in.ReadId(0, slotId))
        return false;
    for (const SaveDataCharacter& character : SaveData::Instance()->characters)
        if (character.slotId == slotId) {
            Entity* entity = studio->AddCharacter(character);
            if (!entity) return in.Fail("the character could not be placed");
            if (studio->OnEntitySelected(entity)) entity->GetNode()->SetAsLastSibling();
            return true;
        }
    return in.Fail("no character in slot " + in[0]);
}

bool StudioImportPhoto(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.None("studio-import-photo")) return false;
    if (engine::World::Instance().FindObjectsOfType<ImportedImage>(true).empty())
        return in.Fail("the main scene has no photo panel");
    engine::Services::Get().desktop.PickFromGallery([](const std::filesystem::path& path) {
        if (path.empty()) return;
        std::shared_ptr<engine::Texture> texture = PhotoLoader::Load(path);
        if (!texture) return;
        const auto panels = engine::World::Instance().FindObjectsOfType<ImportedImage>(true);
        if (!panels.empty()) panels.front()->Import(std::move(texture));
    });
    return true;
}

const bool registered = [] {
    DebugActions::Register("studio-show", StudioShow);
    DebugActions::Register("character-save-slot", CharacterSaveSlot);
    DebugActions::Register("studio-place-character", StudioPlaceCharacter);
    DebugActions::Register("studio-import-photo", StudioImportPhoto);
    return true;
}();

}  // namespace
