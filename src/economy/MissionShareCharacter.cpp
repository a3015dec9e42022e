#include "economy/MissionShareCharacter.h"

#include "engine/core/Log.h"

void MissionShareCharacter::OnGoto() {
    engine::Log::Info("Mission go-to ShareCharacter: the screenshot screen is not available yet");
}
