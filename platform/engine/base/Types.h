#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace C4 {

using String = std::string;

template <typename T>
using Array = std::vector<T>;

using ByteArray = Array<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

inline ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// The engine's unit of time. A duration is a whole number of them; what moves smoothly reads the frame's length as a
/// `float` of them.
using Milliseconds = int32_t;

constexpr Milliseconds kMillisecondsPerSecond = 1000;

/// A four-character code: the kind of a node, controller, property, setting or sound group.
using Type = uint32_t;

/// The first character is the highest byte; a shorter code has zeros above it.
constexpr Type FourCC(std::string_view code) {
    Type type = 0;
    for (char character : code) {
        type = type << 8 | static_cast<uint8_t>(character);
    }
    return type;
}

/// A set of the single-bit values of `Enum`: `Flags<MessageFlag>{MessageFlag::kUnreliable}`.
template <typename Enum>
class Flags {
public:
    using Bits = std::make_unsigned_t<std::underlying_type_t<Enum>>;

    constexpr Flags() = default;

    template <std::same_as<Enum>... More>
    constexpr Flags(Enum flag, More... more) : bits_((static_cast<Bits>(flag) | ... | static_cast<Bits>(more))) {}

    static constexpr Flags FromBits(Bits bits) {
        Flags flags;
        flags.bits_ = bits;
        return flags;
    }

    constexpr Bits GetBits() const { return bits_; }

    /// Whether any of `flags` is in the set.
    constexpr bool Has(Flags flags) const { return (bits_ & flags.bits_) != 0; }
    constexpr void Set(Flags flags, bool on = true) { bits_ = on ? bits_ | flags.bits_ : bits_ & ~flags.bits_; }
    constexpr void Clear(Flags flags) { Set(flags, false); }

    constexpr Flags operator|(Flags other) const { return FromBits(bits_ | other.bits_); }
    constexpr bool operator==(const Flags&) const = default;

private:
    Bits bits_ = 0;
};

} // namespace C4
