// Debug actions for automation scripts that compose backgrounds and the studio where taps on the
// catalogue, the menus and the slot lists are not possible:
//   "background-edit [SLOT]"            background editing mode with a new background, or with
//                                       the saved background of that slot
//   "background-add TYPEID [HEX]"       adds a background item to the background shown (the
//                                       editing one while editing, else the studio's) where the
//                                       catalogue places it: letters in a palette colour, other
//                                       items white unless a colour is given
//   "background-picture TYPEID"         shows that background picture, as its catalogue item does
//   "background-save"                   the edit menu's save of the editing background
//   "studio-show"                       back to the studio
//   "studio-set-background SLOT"        shows a saved background as the studio (0: a new one)
//   "character-save-slot"               stores the editing character into its slot (a new one
//                                       the first time)
//   "studio-place-character SLOT"       puts the saved character of that slot on the studio and
//                                       selects it, as the slot list does
//   "studio-select NAME"                a touch on the entity node NAME of the background shown
//   "studio-deselect"                   a tap on the bare background picture
//   "studio-transform NAME X Y ANGLE SX SY"  moves, turns and scales an entity as dragging, the
//                                       rotation slider, pinching and mirroring would
//   "studio-expect-order NAME..."       fails unless the background shown holds exactly these
//                                       entity nodes in this order (placed characters after "|")
//   "studio-expect-entity NAME X Y ANGLE SX SY [HEX]"  fails unless the entity sits there (and
//                                       has that own colour)
//   "studio-expect-picture TYPEID"      fails unless the background shown shows that picture
//   "studio-expect-selected NAME|none"  fails unless that entity node is the one selected on the
//                                       background shown (dimmed, its menu shown), or nothing is
//   "studio-expect-text-color NAME HEX" fails unless every text inside the entity shows that
//                                       colour
//   "studio-import-photo"               asks the device gallery for a picture (a script answers
//                                       with "gallery-answer FILE") and shows it in the studio
//                                       with the photo panel

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MainScene.h"
#include "character/Character.h"
#include "character/ColorPreset.h"
#include "core/DebugActions.h"
#include "data/BackgroundData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Canvas.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "scene/Background.h"
#include "scene/Entity.h"
#include "scene/ImportedImage.h"
#include "scene/MainCanvas.h"
#include "scene/SelectedObjectMenu.h"

namespace {

using Args = std::vector<std::string>;

bool ReadInt(const std::string& text, int32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ReadFloat(const std::string& text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ReadHexColor(const std::string& text, engine::Color& out) {
    const auto color = engine::Color::FromHtml(text.starts_with('#') ? text : "#" + text);
    if (!color) return false;
    out = *color;
    return true;
}

// "RRGGBBAA" of a colour, for failure messages.
std::string RgbaHex(const engine::Color& color) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", color.ToRgba32());
    return text;
}

MainScene* Scene(std::string& error) {
    if (MainScene::HasInstance()) return MainScene::Instance();
    error = "no main scene";
    return nullptr;
}

MainCanvas* Studio(std::string& error) {
    if (!Scene(error)) return nullptr;
    MainCanvas* canvas = MainCanvas::Studio();
    if (!canvas) error = "the main scene has no studio canvas";
    return canvas;
}

// The editing background while it is shown, else null.
Background* EditingBackground() {
    if (!MainScene::HasInstance()) return nullptr;
    engine::Node* node = MainScene::Instance()->editingBackground.Get();
    return node && node->ActiveInHierarchy() ? node->GetComponent<Background>() : nullptr;
}

// The background shown: the editing one while editing, else the studio's.
Background* ShownBackground(std::string& error) {
    if (Background* editing = EditingBackground()) return editing;
    MainCanvas* studio = Studio(error);
    Background* background = studio ? studio->background.Get() : nullptr;
    if (studio && !background) error = "the studio has no background";
    return background;
}

// Reports a change as the manipulation handlers do: the editing background becomes dirty, the
// studio is stored.
void ReportChange(Background& background) {
    if (&background == EditingBackground()) {
        background.OnEntityModified();
        return;
    }
    std::string ignored;
    if (MainCanvas* studio = Studio(ignored)) studio->SaveEntities();
}

// The entity node `name` of the background shown or among the placed characters.
Entity* FindEntity(const std::string& name, std::string& error) {
    Background* background = ShownBackground(error);
    if (!background) return nullptr;
    for (Entity* entity : background->Entities())
        if (entity->GetNode()->Name() == name) return entity;
    if (!EditingBackground())
        if (MainCanvas* studio = Studio(error))
            for (Entity* entity : studio->PlacedCharacters())
                if (entity->GetNode()->Name() == name) return entity;
    error = "no entity '" + name + "' on the background shown";
    return nullptr;
}

bool BackgroundEdit(const Args& args, std::string& error) {
    MainScene* scene = Scene(error);
    if (!scene) return false;
    int32_t slotId = 0;
    if (args.size() > 1 || (args.size() == 1 && !ReadInt(args[0], slotId))) {
        error = "background-edit takes an optional slot id";
        return false;
    }
    if (slotId == 0) {
        scene->EditBackground(0, nullptr);
        return true;
    }
    const auto record = SaveData::Instance()->GetBackgroundSaveData(slotId);
    if (!record) {
        error = "no background in slot " + args[0];
        return false;
    }
    scene->EditBackground(slotId, &*record);
    return true;
}

bool BackgroundAdd(const Args& args, std::string& error) {
    int32_t typeId = 0;
    if (args.empty() || args.size() > 2 || !ReadInt(args[0], typeId)) {
        error = "background-add takes a background item id and an optional colour";
        return false;
    }
    const BackgroundData* record = BackgroundData::Find(typeId);
    if (!record || record->BackgroundType == BackgroundType::BackgroundImage) {
        error = "no placeable background item " + args[0];
        return false;
    }
    engine::Color color{1, 1, 1, 1};
    if (record->BackgroundType == BackgroundType::Alphabet)
        color = ColorPreset::UniColorPalette[engine::Random::Range(
            0, static_cast<int>(ColorPreset::UniColorPalette.size()))];
    if (args.size() == 2 && !ReadHexColor(args[1], color)) {
        error = "'" + args[1] + "' is not a colour";
        return false;
    }
    Background* background = ShownBackground(error);
    if (!background) return false;
    const bool isTextBox = record->BackgroundType == BackgroundType::TextBox;
    Entity* entity =
        isTextBox ? background->AddTextBox(*record, color) : background->AddObject(*record, color);
    if (!entity) {
        error = "item " + args[0] + " could not be added";
        return false;
    }
    const float offset = static_cast<float>(background->LastPlacedItemOffset);
    entity->GetNode()->Rect().SetAnchoredPosition({offset, isTextBox ? 0.0f : offset});
    ReportChange(*background);
    return true;
}

bool BackgroundPicture(const Args& args, std::string& error) {
    int32_t typeId = 0;
    if (args.size() != 1 || !ReadInt(args[0], typeId)) {
        error = "background-picture takes a background picture id";
        return false;
    }
    const BackgroundData* record = BackgroundData::Find(typeId);
    if (!record || record->BackgroundType != BackgroundType::BackgroundImage) {
        error = "no background picture " + args[0];
        return false;
    }
    Background* background = ShownBackground(error);
    if (!background) return false;
    background->SetBackgroundImage(*record);
    ReportChange(*background);
    return true;
}

bool BackgroundSave(const Args& args, std::string& error) {
    MainScene* scene = Scene(error);
    if (!scene) return false;
    if (!args.empty() || !EditingBackground()) {
        error = "background-save takes no arguments and needs background editing mode";
        return false;
    }
    scene->SaveBackground();
    return true;
}

bool StudioShow(const Args& args, std::string& error) {
    MainScene* scene = Scene(error);
    if (!scene) return false;
    if (!args.empty()) {
        error = "studio-show takes no arguments";
        return false;
    }
    scene->LeaveEditor();
    return true;
}

bool StudioSetBackground(const Args& args, std::string& error) {
    MainCanvas* studio = Studio(error);
    int32_t slotId = 0;
    if (!studio) return false;
    if (args.size() != 1 || !ReadInt(args[0], slotId)) {
        error = "studio-set-background takes a slot id";
        return false;
    }
    if (slotId == 0) {
        studio->SetBackground(nullptr);
        return true;
    }
    const auto record = SaveData::Instance()->GetBackgroundSaveData(slotId);
    if (!record) {
        error = "no background in slot " + args[0];
        return false;
    }
    studio->SetBackground(&*record);
    return true;
}

bool CharacterSaveSlot(const Args& args, std::string& error) {
    MainScene* scene = Scene(error);
    if (!scene) return false;
    Character* character = scene->editingCharacter.Get();
    if (!args.empty() || !character) {
        error = "character-save-slot takes no arguments and needs the editing character";
        return false;
    }
    SaveDataCharacter record = character->GetSaveData();
    record.slotId = scene->SelectedSlotId();
    record = SaveData::Instance()->SaveCharacterSlot(record);
    character->IsDirty = false;
    scene->SetSelectedSlotId(record.slotId);
    return true;
}

bool StudioPlaceCharacter(const Args& args, std::string& error) {
    MainCanvas* studio = Studio(error);
    int32_t slotId = 0;
    if (!studio) return false;
    if (args.size() != 1 || !ReadInt(args[0], slotId)) {
        error = "studio-place-character takes a character slot id";
        return false;
    }
    for (const SaveDataCharacter& character : SaveData::Instance()->characters)
        if (character.slotId == slotId) {
            Entity* entity = studio->AddCharacter(character);
            if (!entity) {
                error = "the character could not be placed";
                return false;
            }
            if (studio->OnEntitySelected(entity)) entity->GetNode()->SetAsLastSibling();
            return true;
        }
    error = "no character in slot " + args[0];
    return false;
}

bool StudioSelect(const Args& args, std::string& error) {
    if (args.size() != 1) {
        error = "studio-select takes an entity node name";
        return false;
    }
    Entity* entity = FindEntity(args[0], error);
    if (!entity) return false;
    if (Background* editing = EditingBackground()) {
        editing->OnEntitySelected(entity);
    } else {
        MainCanvas* studio = Studio(error);
        if (!studio || !studio->OnEntitySelected(entity)) return studio != nullptr;
    }
    entity->GetNode()->SetAsLastSibling();
    return true;
}

bool StudioDeselect(const Args& args, std::string& error) {
    Background* background = ShownBackground(error);
    if (!background) return false;
    if (!args.empty()) {
        error = "studio-deselect takes no arguments";
        return false;
    }
    background->OnClickedBackground();
    return true;
}

// Reads X Y ANGLE SX SY from args[1..5].
bool ReadTransform(const Args& args, float (&values)[5]) {
    if (args.size() < 6) return false;
    for (int i = 0; i < 5; ++i)
        if (!ReadFloat(args[i + 1], values[i])) return false;
    return true;
}

bool StudioTransform(const Args& args, std::string& error) {
    float v[5];
    if (args.size() != 6 || !ReadTransform(args, v)) {
        error = "studio-transform takes NAME X Y ANGLE SX SY";
        return false;
    }
    Entity* entity = FindEntity(args[0], error);
    Background* background = ShownBackground(error);
    if (!entity || !background) return false;
    engine::RectTransform& rect = entity->GetNode()->Rect();
    const bool mirrored = (rect.LocalScale().x < 0) != (v[3] < 0);
    rect.SetAnchoredPosition({v[0], v[1]});
    rect.SetLocalRotation(v[2]);
    rect.SetLocalScale({v[3], v[4]});
    if (mirrored) entity->OnReversed();
    ReportChange(*background);
    return true;
}

bool StudioExpectOrder(const Args& args, std::string& error) {
    Background* background = ShownBackground(error);
    if (!background) return false;
    std::string shown;
    for (Entity* entity : background->Entities()) shown += entity->GetNode()->Name() + " ";
    shown += "|";
    if (!EditingBackground())
        if (MainCanvas* studio = Studio(error))
            for (Entity* entity : studio->PlacedCharacters())
                shown += " " + entity->GetNode()->Name();
    std::string expected;
    bool placed = false;
    for (const std::string& name : args) {
        if (name == "|") {
            expected += "|";
            placed = true;
        } else {
            expected += placed ? " " + name : name + " ";
        }
    }
    if (!placed) expected += "|";
    if (shown == expected) return true;
    error = "entities are '" + shown + "', expected '" + expected + "'";
    return false;
}

bool StudioExpectEntity(const Args& args, std::string& error) {
    float v[5];
    engine::Color color;
    if ((args.size() != 6 && args.size() != 7) || !ReadTransform(args, v) ||
        (args.size() == 7 && !ReadHexColor(args[6], color))) {
        error = "studio-expect-entity takes NAME X Y ANGLE SX SY [HEX]";
        return false;
    }
    Entity* entity = FindEntity(args[0], error);
    if (!entity) return false;
    const SaveDataEntity saved = entity->Save();
    const float got[5] = {saved.positionX, saved.positionY, saved.rotateAngle, saved.scaleX,
                          saved.scaleY};
    for (int i = 0; i < 5; ++i)
        if (std::fabs(got[i] - v[i]) > 1e-3f) {
            error = args[0] + " is at " + std::to_string(got[0]) + " " + std::to_string(got[1]) +
                    " " + std::to_string(got[2]) + " " + std::to_string(got[3]) + " " +
                    std::to_string(got[4]);
            return false;
        }
    if (args.size() == 7 && entity->OriginalColor().ToRgba32() != color.ToRgba32()) {
        error = args[0] + " has the colour " + RgbaHex(entity->OriginalColor());
        return false;
    }
    return true;
}

bool StudioExpectTextColor(const Args& args, std::string& error) {
    engine::Color color;
    if (args.size() != 2 || !ReadHexColor(args[1], color)) {
        error = "studio-expect-text-color takes NAME HEX";
        return false;
    }
    Entity* entity = FindEntity(args[0], error);
    if (!entity) return false;
    const auto texts = entity->GetNode()->GetComponentsInChildren<engine::Text>(true);
    if (texts.empty()) {
        error = args[0] + " holds no text";
        return false;
    }
    for (const engine::Text* text : texts)
        if (text->GetColor().ToRgba32() != color.ToRgba32()) {
            error = "a text of " + args[0] + " is " + RgbaHex(text->GetColor());
            return false;
        }
    return true;
}

bool StudioExpectSelected(const Args& args, std::string& error) {
    if (args.size() != 1) {
        error = "studio-expect-selected takes an entity node name or none";
        return false;
    }
    Background* background = ShownBackground(error);
    if (!background) return false;
    const Entity* selected = background->LastSelectedEntity();
    const SelectedObjectMenu* menu = background->Menu();
    const Entity* shown = menu ? menu->GetEntity() : nullptr;
    const std::string name = selected ? selected->GetNode()->Name() : "none";
    if (name != args[0]) {
        error = "the selected entity is " + name + ", not " + args[0];
        return false;
    }
    if (selected &&
        (shown != selected || !selected->IsSelected() || !menu->GetCanvas()->Enabled())) {
        error = name + " is selected but not dimmed with its menu shown";
        return false;
    }
    return true;
}

bool StudioExpectPicture(const Args& args, std::string& error) {
    Background* background = ShownBackground(error);
    int32_t typeId = 0;
    if (!background) return false;
    if (args.size() != 1 || !ReadInt(args[0], typeId)) {
        error = "studio-expect-picture takes a background picture id";
        return false;
    }
    if (background->BackgroundImageId == typeId) return true;
    error = "the background shows picture " + std::to_string(background->BackgroundImageId);
    return false;
}

bool StudioImportPhoto(const Args& args, std::string& error) {
    if (!args.empty()) {
        error = "studio-import-photo takes no arguments";
        return false;
    }
    if (engine::World::Instance().FindObjectsOfType<ImportedImage>(true).empty()) {
        error = "the main scene has no photo panel";
        return false;
    }
    engine::Services::Get().desktop.PickFromGallery([](const std::filesystem::path& path) {
        if (path.empty()) return;
        std::shared_ptr<engine::Texture> texture = engine::Texture::FromFile(path.string());
        if (!texture) {
            engine::Log::Info("Couldn't load texture from " + path.string());
            return;
        }
        const auto panels = engine::World::Instance().FindObjectsOfType<ImportedImage>(true);
        if (!panels.empty()) panels.front()->Import(std::move(texture));
    });
    return true;
}

const bool registered = [] {
    DebugActions::Register("background-edit", BackgroundEdit);
    DebugActions::Register("background-add", BackgroundAdd);
    DebugActions::Register("background-picture", BackgroundPicture);
    DebugActions::Register("background-save", BackgroundSave);
    DebugActions::Register("studio-show", StudioShow);
    DebugActions::Register("studio-set-background", StudioSetBackground);
    DebugActions::Register("character-save-slot", CharacterSaveSlot);
    DebugActions::Register("studio-place-character", StudioPlaceCharacter);
    DebugActions::Register("studio-select", StudioSelect);
    DebugActions::Register("studio-deselect", StudioDeselect);
    DebugActions::Register("studio-transform", StudioTransform);
    DebugActions::Register("studio-expect-order", StudioExpectOrder);
    DebugActions::Register("studio-expect-entity", StudioExpectEntity);
    DebugActions::Register("studio-expect-picture", StudioExpectPicture);
    DebugActions::Register("studio-expect-selected", StudioExpectSelected);
    DebugActions::Register("studio-expect-text-color", StudioExpectTextColor);
    DebugActions::Register("studio-import-photo", StudioImportPhoto);
    return true;
}();

}  // namespace
