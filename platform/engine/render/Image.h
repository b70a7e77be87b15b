#pragma once

#include "platform/engine/base/Types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace C4 {

struct Pixel {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;

    bool operator==(const Pixel&) const = default;
};

/// A picture in memory, top row first.
struct Image {
    /// The most pixels that a side may have.
    static constexpr int kMaxSize = 8192;

    int width = 0;
    int height = 0;
    Array<Pixel> pixels;

    /// Reads a PNG, JPEG or TGA file's bytes; nothing when they are not such a file.
    static std::optional<Image> Decode(ByteSpan file);
    /// The same without the pixels.
    static std::optional<Image> ReadSize(ByteSpan file);

    /// Writes the run-length packets of a TGA file and returns their size in bytes: 0 when they would be larger than
    /// the source, or than the destination. No packet runs from one row into the next, which many readers refuse.
    static size_t CompressImageRLE_RGBA32( // NOLINT(readability-identifier-naming): the system's own name.
        std::span<const Pixel> source, size_t rowLength, std::span<uint8_t> destination);

    const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

} // namespace C4
