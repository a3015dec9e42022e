/*
 * Holds the preference store's flushes for as long as the object lives.
 */
#include "persistence/SaveBatch.h"

#include "engine/services/PrefStore.h"
#include "engine/services/Services.h"

SaveBatch::SaveBatch() {
    engine::Services::Get().Prefs().HoldFlushes();
}

SaveBatch::~SaveBatch() {
    engine::Services::Get().Prefs().ReleaseFlushes();
}
