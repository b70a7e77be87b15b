#include "tests/support/TestClient.h"

#include "platform/engine/render/DisplayMgr.h"
#include "platform/engine/render/GraphicsMgr.h"
#include "platform/engine/sound/SoundMgr.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>

namespace C4 {

void PrintTo(const Pixel& pixel, std::ostream* stream) {
    *stream << '(' << +pixel.red << ", " << +pixel.green << ", " << +pixel.blue << ", " << +pixel.alpha << ')';
}

namespace test {

void PressKey(int virtualKey) {
    TheInputMgr->Post(raw::Key{virtualKey, true});
}

void ReleaseKey(int virtualKey) {
    TheInputMgr->Post(raw::Key{virtualKey, false});
}

void TapKeys(std::initializer_list<int> virtualKeys) {
    std::ranges::for_each(virtualKeys, PressKey);
    std::for_each(std::rbegin(virtualKeys), std::rend(virtualKeys), ReleaseKey);
}

void TapKey(int virtualKey) {
    TapKeys({virtualKey});
}

void TypeText(std::string_view text) {
    for (const unsigned char character : text) {
        const int key = std::isalnum(character) || character == ' ' ? std::toupper(character) : kVirtualKeyGrave;
        PressKey(key);
        TheInputMgr->Post(raw::Character{character});
        ReleaseKey(key);
    }
}

void MoveMouse(Point point) {
    TheInputMgr->Post(raw::MoveTo{point});
}

void Click(Point point, int button) {
    MoveMouse(point);
    TapKey(button);
}

void TurnWheel(int notches) {
    TheInputMgr->Post(raw::Wheel{notches});
}

Image CaptureFrame() {
    const int width = TheDisplayMgr->GetDisplayWidth();
    const int height = TheDisplayMgr->GetDisplayHeight();
    Image image{width, height, Array<Pixel>(width * height)};
    TheGraphicsMgr->ReadImageBuffer({0, 0, width, height}, image.pixels);
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(&image.At(0, y), &image.At(0, y) + width, &image.At(0, height - 1 - y));
    }
    return image;
}

bool IsNear(const Pixel& a, const Pixel& b, int tolerance) {
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue),
                     std::abs(a.alpha - b.alpha)}) <= tolerance;
}

int CountPixels(const Image& image, const Rect& area, const Pixel& color, int tolerance) {
    int count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, image.height); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, image.width); ++x) {
            count += IsNear(image.At(x, y), color, tolerance) ? 1 : 0;
        }
    }
    return count;
}

String EncodePng(const Image& image) {
    String file;
    const auto append = [](void* target, void* bytes, int size) {
        static_cast<String*>(target)->append(static_cast<const char*>(bytes), size);
    };
    stbi_write_png_to_func(append, &file, image.width, image.height, sizeof(Pixel), image.pixels.data(), 0);
    return file;
}

String MakePng(int width, int height, const Pixel& color) {
    return EncodePng({width, height, Array<Pixel>(width * height, color)});
}

String MakeWav(Milliseconds duration) {
    constexpr int kRate = SoundMgr::kLoopbackSampleRate;
    constexpr int kPeriod = 49; // In samples: 900 Hz.
    const int count = duration * (kRate / 100) / 10;

    String file;
    const auto put = [&](int value, int size) {
        for (int byte = 0; byte < size; ++byte) {
            file += static_cast<char>(value >> 8 * byte);
        }
    };
    file += "RIFF";
    put(36 + 2 * count, 4);
    file += "WAVEfmt ";
    // The chunk's size, PCM, one channel, the samples and the bytes in a second, the bytes and the bits in a sample.
    for (const auto& [value, size] : {std::pair{16, 4}, {1, 2}, {1, 2}, {kRate, 4}, {2 * kRate, 4}, {2, 2}, {16, 2}}) {
        put(value, size);
    }
    file += "data";
    put(2 * count, 4);
    for (int i = 0; i < count; ++i) {
        put(static_cast<int>(16384 * std::sin(K::two_pi * static_cast<float>(i % kPeriod) / kPeriod)), 2);
    }
    return file;
}

Loudness Listen(Milliseconds duration) {
    const int frames = duration * (SoundMgr::kLoopbackSampleRate / 100) / 10;
    Array<float> samples(2 * frames);
    TheSoundMgr->RenderLoopback(samples);

    Vector2D power;
    for (size_t i = 0; i < samples.size(); ++i) {
        power[static_cast<int>(i % 2)] += samples[i] * samples[i] / static_cast<float>(frames);
    }
    return {std::sqrt(power.x), std::sqrt(power.y)};
}

} // namespace test
} // namespace C4
