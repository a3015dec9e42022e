#pragma once

#include "core/Singleton.h"

// The app's global settings.
class GlobalConfig : public Singleton<GlobalConfig> {
  public:
    const char* TypeName() const override { return "GlobalConfig"; }

    // The interface follows the device's language.
    bool IsUseSystemLanguage() const { return true; }
};
