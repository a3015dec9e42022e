/*
 * Binds one pooled list widget to a saved background, draws its thumbnail on demand and handles
 * its buttons. SetBackground only stores the record and hides an outdated thumbnail; once the
 * widget is in view, LateUpdate calls EnsureThumbnail, which builds the picture and its entities
 * through AddThumbnailEntity and AddObject. thumbnailRecord and thumbnailCurrent link these steps,
 * so that a widget given an equal record again is not rebuilt. The buttons act on the stored
 * saveData, and selecting and deleting are reported to the owning list through callbacks.
 */
#include "editor_ui/BackgroundSlot.h"

#include "app/MainScene.h"
#include "app/MessageBoxYesNo.h"
#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "editor_ui/SlotPool.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/services/Services.h"
#include "engine/widgets/InputField.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"
#include "scene/Background.h"
#include "scene/Entity.h"
#include "scene/MainCanvas.h"

MIMBREL_REGISTER_COMPONENT(BackgroundSlot)
MIMBREL_LAYOUT_FIELDS(BackgroundSlot, "",
                      {{"backgroundImage", Node},
                       {"selected", Node},
                       {"addBackground", Node},
                       {"deleteButton", Node},
                       {"editButton", Node}})

namespace {
// The entity templates of objects and text boxes.
constexpr const char* ObjectTemplateName = "Object";
constexpr const char* TextBoxTemplateName = "TextBox";

}  // namespace

void BackgroundSlot::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    backgroundImage = binder.Find<engine::Image>(fields, "backgroundImage");
    selected = binder.Find<engine::Image>(fields, "selected");
    addBackground = binder.Find<UIButton>(fields, "addBackground");
    deleteButton = binder.Find<UIButton>(fields, "deleteButton");
    editButton = binder.Find<UIButton>(fields, "editButton");
}

void BackgroundSlot::Start() {
    if (addBackground) addBackground->onPointerClick = [this] { Select(); };
    if (deleteButton) deleteButton->onPointerClick = [this] { OnClickedDelete(); };
    if (editButton) editButton->onPointerClick = [this] { OnClickedEdit(); };
}

void BackgroundSlot::LateUpdate() {
    const bool inView = SlotPool::IsInView(*GetNode());
    if (inView) EnsureThumbnail();
    // Out of view the built thumbnail is hidden but kept, so scrolling back needs no rebuild. In
    // view the flag is already true here, because EnsureThumbnail has just run.
    if (engine::Image* thumbnail = backgroundImage.Get())
        thumbnail->GetNode()->SetActive(inView && thumbnailCurrent);
}

void BackgroundSlot::SetBackground(const SaveDataBackground& record) {
    saveData = record;
    GetNode()->SetName("BackgroundSlot_" + std::to_string(record.slotId));
    // Before the first build thumbnailRecord is empty and the flag stays false. After that, a
    // record equal to the last one built keeps its thumbnail, and an unequal one has it rebuilt.
    thumbnailCurrent = thumbnailRecord && *thumbnailRecord == record;
    if (engine::Image* thumbnail = backgroundImage.Get())
        thumbnail->GetNode()->SetActive(thumbnailCurrent);
    // The mark is worked out anew for each record, because the widget may still carry the mark of
    // the record it showed before.
    const MainCanvas* studio = MainCanvas::Studio();
    const Background* shown = studio ? studio->background.Get() : nullptr;
    if (shown && shown->SlotId == record.slotId)
        OnSelected();
    else
        OnDeselected();
}

void BackgroundSlot::EnsureThumbnail() {
    engine::Image* thumbnail = backgroundImage.Get();
    if (thumbnailCurrent || !thumbnail) return;
    const BackgroundData* picture = BackgroundData::Find(saveData.backgroundImageId);
    // An image id without a row clears the sprite, so that the picture of the earlier record does
    // not remain.
    thumbnail->SetSprite(picture ? AssetLoader::GetBackgroundImageSprite(picture->ResourceName)
                                 : nullptr);
    // The children are the entities of the earlier record. The loop takes child 0 until none is
    // left, so it relies on DestroyImmediate shortening the child list at once.
    engine::Node* node = thumbnail->GetNode();
    while (node->ChildCount() > 0) engine::Node::DestroyImmediate(node->Child(0));
    // Entities wake as they are made only under a shown picture; asleep they would miss their
    // colour and text.
    node->SetActive(true);
    // Two passes, objects first and text boxes second, put the text boxes on top whatever their
    // saved order. Saved as box A, object B, box C, they are made in the order B, A, C.
    for (bool textBoxes : {false, true}) {
        for (const SaveDataEntity& entity : saveData.entities) {
            const BackgroundData* row = BackgroundData::Find(entity.typeId);
            // An entity whose type id has no row is left out of the thumbnail; the record keeps
            // it.
            if (!row) continue;
            const bool isTextBox = row->BackgroundType == BackgroundType::TextBox;
            if (isTextBox != textBoxes) continue;
            AddThumbnailEntity(isTextBox ? TextBoxTemplateName : ObjectTemplateName, entity,
                               row->ResourceName, isTextBox);
        }
    }
    // Set even when entities were skipped; otherwise a record with a missing row would be rebuilt
    // on every LateUpdate in view.
    thumbnailRecord = saveData;
    thumbnailCurrent = true;
}

void BackgroundSlot::AddThumbnailEntity(const char* templateName, const SaveDataEntity& record,
                                        const std::string& resourceName, bool isTextBox) {
    const nlohmann::json* layout = AssetLoader::GetEntity(templateName);
    engine::Node* parent = backgroundImage.Get() ? backgroundImage->GetNode() : nullptr;
    if (!layout || !parent) return;
    engine::Node* node = engine::LayoutLoader::Instantiate(*layout, parent, templateName);
    if (!node) return;
    // AddObject sets the picture, type id and colour first; Load then applies the saved record.
    Entity* entity = AddObject(node, record.typeId, resourceName, record.color.ToColor());
    if (entity) entity->Load(record);
    if (!isTextBox) return;
    // A text box in the thumbnail is only a picture, so its input field takes no input and its
    // graphics do not catch the pointer.
    if (auto* field = node->GetComponentInChildren<engine::InputField>(true))
        field->SetInteractable(false);
    for (engine::Graphic* graphic : node->GetComponentsInChildren<engine::Graphic>(true))
        graphic->SetRaycastTarget(false);
}

Entity* BackgroundSlot::AddObject(engine::Node* node, int32_t typeId,
                                  const std::string& resourceName, const engine::Color& color) {
    if (auto* image = node->GetComponent<engine::Image>()) {
        // The sprite must be set before SetNativeSize, which takes the size from it.
        image->SetSprite(AssetLoader::GetBackgroundObjectSprite(resourceName));
        image->SetNativeSize();
    }
    Entity* entity = node->GetComponent<Entity>();
    if (entity) entity->Initialize(typeId, color);
    // Null when the template's root has no Entity; AddThumbnailEntity then skips loading the
    // record.
    return entity;
}

void BackgroundSlot::Select() {
    if (MainCanvas* studio = MainCanvas::Studio()) studio->SetBackground(&saveData);
    // The list's handler unmarks every widget and then marks this one, so the mark is not set
    // here.
    if (onSelected) onSelected();
}

void BackgroundSlot::OnSelected() {
    if (engine::Image* mark = selected.Get()) mark->GetNode()->SetActive(true);
}

void BackgroundSlot::OnDeselected() {
    if (engine::Image* mark = selected.Get()) mark->GetNode()->SetActive(false);
}

void BackgroundSlot::OnClickedEdit() {
    if (MainScene* mainScene = MainScene::Instance())
        mainScene->EditBackground(saveData.slotId, &saveData);
}

void BackgroundSlot::OnClickedDelete() {
    MainScene* mainScene = MainScene::Instance();
    MessageBoxYesNo* box = mainScene ? mainScene->GetPopup<MessageBoxYesNo>() : nullptr;
    // Without the popup the question cannot be asked, and nothing is deleted.
    if (!box) return;
    box->Open(
        engine::Services::Get().localization.GetPhrase(ConfirmDeleteKey),
        [this] {
            const bool marked = selected.Get() && selected->GetNode()->ActiveSelf();
            // Must run while the record is still stored, because the list finds the next
            // background from this one's place among the records.
            if (onDeleting) onDeleting(marked);
            SaveData* store = SaveData::Instance();
            if (!store) return;
            // Comes before onDeleted, whose handler refreshes the list from the store and may bind
            // this widget to another record, changing saveData.
            store->RemoveBackgroundSlot(saveData.slotId);
            if (onDeleted) onDeleted();
            // With fewer than two records SelectNextSlot does nothing, so after the last delete
            // the studio is emptied here.
            if (store->IsBackgroundSlotsEmpty())
                if (MainCanvas* studio = MainCanvas::Studio()) studio->SetBackground(nullptr);
        },
        nullptr);
}
