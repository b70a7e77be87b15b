#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/network/Player.h"

#include <array>

namespace C4 {

/// How an entity came into the world.
struct SpawnRecord {
    static constexpr int kMaxIndexCount = 6;

    uint32_t time = 0;        ///< By the synchronised clock, in milliseconds.
    Point3D position{0.0f};   ///< In the world.
    Vector3D direction{0.0f}; ///< For components to use; it does not turn the model.
    PlayerKey playerKey = kPlayerNone;
    uint8_t indexCount = 0;
    std::array<uint16_t, kMaxIndexCount> indices{};

    /// The index of the entity's controller, then those that its components' controllers take.
    std::span<const uint16_t> GetIndices() const { return {indices.data(), indexCount}; }
    void AddIndex(uint16_t index) { indices.at(indexCount++) = index; }
};

} // namespace C4
