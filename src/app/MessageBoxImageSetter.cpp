/*
 * Prepares one image for an item picture, resetting everything an earlier use may have left:
 * visibility, sprite, size, scale and material.
 */
#include "app/MessageBoxImageSetter.h"

#include "character/GradationHairIcon.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

void MessageBoxImageSetter::SetItemImage(engine::Image* itemImage,
                                         std::shared_ptr<engine::Sprite> sprite, float scale,
                                         bool isGradationColor) {
    if (!itemImage) {
        engine::Log::Warning("MessageBoxImageSetter: no image to show an item picture in");
        return;
    }
    itemImage->GetNode()->SetActive(true);
    itemImage->SetSprite(std::move(sprite));
    // Must follow SetSprite, since the size comes from the current sprite. At scale 1.25 a
    // 100-wide sprite then appears 125 wide.
    itemImage->SetNativeSize();
    itemImage->Rect().SetLocalScale({scale, scale});
    if (!isGradationColor) {
        // Drops the gradient material of an earlier item.
        itemImage->SetMaterial(nullptr);
        return;
    }
    GradationHairIcon::Apply(*itemImage);
}
