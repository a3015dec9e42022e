#include "economy/MissionFollowOfficial.h"

#include "engine/core/Log.h"

void MissionFollowOfficial::OnGoto() {
    engine::Log::Info("Mission go-to FollowOfficial: the options screen is not available yet");
}
