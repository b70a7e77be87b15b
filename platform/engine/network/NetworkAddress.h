#pragma once

#include "platform/engine/base/Types.h"

#include <compare>

namespace C4 {

/// An IPv4 address and a UDP port, both in host byte order: 127.0.0.1 is 0x7F000001.
struct NetworkAddress {
    static constexpr uint32_t kLoopback = 0x7F000001;

    uint32_t address = 0;
    uint16_t port = 0;

    auto operator<=>(const NetworkAddress&) const = default;
};

} // namespace C4
