#pragma once

#include <cstdint>

// The game's one random generator, shared by scripts and rules.

namespace C4 {

/// Seeds it from the engine's random numbers.
void SeedRandomGenerator();

/// From 0 to `bound` - 1, with `bound` read as unsigned; -1 for the bound 0.
int32_t NextRandomInt(int32_t bound);

/// Between 0 and `max`.
float NextRandomFloat(float max);

} // namespace C4
