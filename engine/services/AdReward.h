#pragma once

#include <string>

namespace engine {

// What a rewarded advertisement reports once it has been watched to the end.
struct AdReward {
    int amount = 0;
    std::string type;
};

}  // namespace engine
