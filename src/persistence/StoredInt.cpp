#include "persistence/StoredInt.h"

#include "engine/services/PrefStore.h"
#include "engine/services/Services.h"
#include "persistence/StagedWrites.h"

void StoredInt::Bind(std::optional<int32_t> stored) {
    if (stored) SetValue(*stored);
    writer = Subscribe([key = key](int32_t value) {
        engine::Services::Get().Prefs().SetInt(key, value);
        StagedWrites::Flush();
    });
}
