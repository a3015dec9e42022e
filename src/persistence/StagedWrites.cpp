/*
 * Counts nested holds in one static depth; the destructor lowers it first, because Flush returns
 * while it is above zero.
 */
#include "persistence/StagedWrites.h"

#include "engine/services/PrefStore.h"
#include "engine/services/Services.h"

StagedWrites::StagedWrites() {
    ++depth;
}

StagedWrites::~StagedWrites() {
    if (--depth == 0) Flush();
}

void StagedWrites::Flush() {
    if (depth > 0) return;
    engine::Services::Get().Prefs().Flush();
}
