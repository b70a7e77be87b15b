#include "platform/engine/render/Image.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace C4 {
namespace {

constexpr size_t kMaxPacketLength = 128;
constexpr uint8_t kRunPacket = 0x80;

/// The number of equal pixels at the front.
size_t RunLength(std::span<const Pixel> pixels) {
    const auto other = std::ranges::find_if(pixels, [&](const Pixel& pixel) { return pixel != pixels.front(); });
    return static_cast<size_t>(other - pixels.begin());
}

/// The number of pixels before the first run.
size_t LiteralLength(std::span<const Pixel> pixels) {
    return static_cast<size_t>(std::ranges::adjacent_find(pixels) - pixels.begin());
}

} // namespace

std::optional<Image> Image::ReadSize(ByteSpan file) {
    Image image;
    if (file.size() > INT_MAX ||
        !stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &image.width, &image.height, nullptr) ||
        std::min(image.width, image.height) < 1 || std::max(image.width, image.height) > kMaxSize) {
        return std::nullopt;
    }
    return image;
}

std::optional<Image> Image::Decode(ByteSpan file) {
    std::optional<Image> image = ReadSize(file);
    if (!image) {
        return std::nullopt;
    }
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &image->width, &image->height, nullptr,
                              STBI_rgb_alpha),
        stbi_image_free);
    if (!decoded) {
        return std::nullopt;
    }
    const auto* first = reinterpret_cast<const Pixel*>(decoded.get());
    image->pixels.assign(first, first + static_cast<ptrdiff_t>(image->width) * image->height);
    return image;
}

size_t Image::CompressImageRLE_RGBA32(std::span<const Pixel> source, size_t rowLength, std::span<uint8_t> destination) {
    const size_t limit = std::min(source.size_bytes(), destination.size());
    size_t size = 0;
    while (!source.empty()) {
        const size_t restOfRow = (source.size() - 1) % rowLength + 1;
        const auto next = source.first(std::min(restOfRow, kMaxPacketLength));
        const size_t literals = LiteralLength(next);
        const size_t length = literals > 0 ? literals : RunLength(next);
        const auto stored = next.first(std::max<size_t>(literals, 1));
        if (size + 1 + stored.size_bytes() > limit) {
            return 0;
        }
        destination[size++] = static_cast<uint8_t>((length - 1) | (literals > 0 ? 0 : kRunPacket));
        for (const Pixel& pixel : stored) {
            for (const uint8_t channel : {pixel.blue, pixel.green, pixel.red, pixel.alpha}) {
                destination[size++] = channel;
            }
        }
        source = source.subspan(length);
    }
    return size;
}

} // namespace C4
