#pragma once

#include <cstdint>

// The judgement of one lane; the value of a hit is also its points.
enum class JudgeType : int32_t { Miss = 0, Bad = 1, Good = 2, Perfect = 3 };
