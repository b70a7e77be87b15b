#include "rkCode/base/rkRandom.h"

#include "platform/engine/base/Math.h"

#include <dSFMT.h>

#include <array>

namespace C4 {

namespace {

constexpr int kKeyLength = 100;
constexpr uint32_t kKeyBound = 0x20000;

// The library may be built for SSE2, whose loads need more alignment than the header's plain form asks for.
alignas(16) dsfmt_t generator;

} // namespace

void SeedRandomGenerator() {
    std::array<uint32_t, kKeyLength> key{};
    for (uint32_t& word : key) {
        word = Math::Random(kKeyBound);
    }
    dsfmt_init_by_array(&generator, key.data(), kKeyLength);
}

int32_t NextRandomInt(int32_t bound) {
    const auto limit = static_cast<uint32_t>(bound);
    const auto value = static_cast<uint32_t>(dsfmt_genrand_open_open(&generator) * limit);
    return static_cast<int32_t>(value == limit ? limit - 1 : value);
}

float NextRandomFloat(float max) {
    return static_cast<float>(dsfmt_genrand_open_open(&generator) * max);
}

} // namespace C4
