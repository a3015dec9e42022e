/*
 * Gives buttons their click sound and optional callbacks. Derived buttons call these handlers
 * first and then add their own behaviour.
 */
#include "platform/UIButton.h"

#include "core/SoundPlayer.h"
#include "data/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "persistence/SaveData.h"

MIMBREL_REGISTER_COMPONENT(UIButton)

void UIButton::Run(const Action& action) {
    // An action that was never set is skipped.
    if (action) action();
}

void UIButton::OnPointerClick(engine::PointerEventData&) {
    Run(onPointerClick);
}

void UIButton::OnPointerDown(engine::PointerEventData&) {
    SaveData* saveData = SaveData::Instance();
    // The sound needs save data with sound switched on; onPointerDown runs either way.
    if (saveData && saveData->option.sound) {
        if (SoundPlayer* player = SoundPlayer::Instance()) {
            engine::Log::InfoF("Play sound {}", SoundName);
            player->SetAudioClip(AssetLoader::GetSound(SoundName));
            player->Play(false);
        }
    }
    Run(onPointerDown);
}

void UIButton::OnPointerUp(engine::PointerEventData&) {
    Run(onPointerUp);
}
