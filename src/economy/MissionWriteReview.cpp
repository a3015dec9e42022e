#include "economy/MissionWriteReview.h"

#include "engine/core/Log.h"

void MissionWriteReview::OnGoto() {
    engine::Log::Info("Mission go-to WriteReview: the options screen is not available yet");
}
