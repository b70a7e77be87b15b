#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"

#include <bit>

// Big-endian bytes for packets and files. The reader and the writer are called alike, so one list of fields
// serves both:
//
//     void Fields(auto& stream) { stream(index, position, BoundedText{name, kMaxNameLength}); }
//
// A field is an integer or enumeration (as wide as its type), a bool (one byte), a float, a `Flags`, a
// `Vector3D`, a `Transform4D` (16 floats, column by column) or a `BoundedText`.

namespace C4 {

/// A zero-terminated text field of at most `maxLength` characters. Writing cuts a longer text. Reading keeps at
/// most `maxLength` characters, and advances by the characters kept plus one.
template <typename Text>
struct BoundedText {
    Text& text;
    size_t maxLength;
};

template <typename Text>
BoundedText(Text&, size_t) -> BoundedText<Text>;

template <typename T>
concept IntegerField = std::is_integral_v<T> || std::is_enum_v<T>;

/// Appends fields to a buffer of its own.
class ByteWriter {
public:
    void operator()(const auto&... fields) { (Write(fields), ...); }

    template <IntegerField T>
    void Write(T value) {
        WriteInteger(static_cast<uint64_t>(value), sizeof(T));
    }

    template <typename Enum>
    void Write(Flags<Enum> flags) {
        Write(flags.GetBits());
    }

    template <typename Text>
    void Write(BoundedText<Text> field) {
        WriteText(field.text, field.maxLength);
    }

    void Write(float value) { Write(std::bit_cast<uint32_t>(value)); }
    void Write(const Vector3D& vector) { (*this)(vector.x, vector.y, vector.z); }
    void Write(const Transform4D& transform);
    void WriteText(std::string_view text, size_t maxLength);
    void WriteBytes(ByteSpan bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

    const ByteArray& GetBytes() const { return bytes_; }
    size_t GetSize() const { return bytes_.size(); }

    /// Starts again, keeping the buffer's capacity.
    void Clear() { bytes_.clear(); }

private:
    void WriteInteger(uint64_t value, size_t size);

    ByteArray bytes_;
};

/// Reads fields from bytes that it does not own, and never past their end. The first field that is not there
/// whole, or a float that is not finite, fails the reader: that field and all later ones keep their values.
class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes) : rest_(bytes) {}

    /// Whether everything so far has been read.
    bool operator()(auto&&... fields) {
        (Read(fields), ...);
        return Ok();
    }

    template <IntegerField T>
    void Read(T& value) {
        if (uint64_t bits = 0; ReadInteger(bits, sizeof(T))) {
            value = static_cast<T>(bits);
        }
    }

    template <typename Enum>
    void Read(Flags<Enum>& flags) {
        auto bits = flags.GetBits();
        Read(bits);
        flags = Flags<Enum>::FromBits(bits);
    }

    void Read(float& value);
    void Read(Vector3D& vector);
    void Read(Transform4D& transform);
    void Read(BoundedText<String> field);
    /// The text is not copied: it points into the bytes.
    void Read(BoundedText<std::string_view> field);

    /// The next field, or zero.
    template <typename T>
    T Get() {
        T value{};
        Read(value);
        return value;
    }

    /// The next `size` bytes, or none.
    ByteSpan ReadBytes(size_t size);

    size_t GetRemainingSize() const { return rest_.size(); }
    bool Ok() const { return ok_; }

    /// For a caller that finds a field's value impossible.
    void Fail();

private:
    bool ReadInteger(uint64_t& value, size_t size);

    ByteSpan rest_;
    bool ok_ = true;
};

} // namespace C4
