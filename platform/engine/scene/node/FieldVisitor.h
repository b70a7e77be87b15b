#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"

#include <span>
#include <string_view>

namespace C4 {

/// A word that a world file uses for a code or for a bit.
struct FieldWord {
    std::string_view word;
    uint32_t value;
};

/// Carries a node's values from or to its `extras` in a world file, so that a node kind lists them once for both.
/// Reading leaves a value alone when the file lacks its key, and refuses the file when it has the wrong form.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view key, bool& value) = 0;
    virtual void Field(std::string_view key, int& value) = 0;
    virtual void Field(std::string_view key, float& value) = 0;
    virtual void Field(std::string_view key, String& value) = 0;
    virtual void Field(std::string_view key, Vector3D& value) = 0;
    /// Three numbers or four.
    virtual void Field(std::string_view key, ColorRGBA& value) = 0;
    virtual void Field(std::string_view key, Array<Point3D>& value) = 0;
    /// One of the words.
    virtual void Choice(std::string_view key, uint32_t& value, std::span<const FieldWord> words) = 0;
    /// A list of the words, whose values are or-ed, or a number.
    virtual void Mask(std::string_view key, uint32_t& value, std::span<const FieldWord> words) = 0;
    /// Refuses the file, for this reason, unless the values just read meet the condition.
    virtual void Require(bool condition, std::string_view reason) = 0;

    /// One bit of a set, as true or false.
    template <class Enum>
    void Flag(std::string_view key, Flags<Enum>& flags, Enum flag) {
        bool value = flags.Has(flag);
        Field(key, value);
        flags.Set(flag, value);
    }
    /// Three numbers that are not negative.
    void Size(std::string_view key, Vector3D& size) {
        Field(key, size);
        Require(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f, "a size is negative");
    }
};

} // namespace C4
