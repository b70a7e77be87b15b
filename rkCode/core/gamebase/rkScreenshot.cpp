#include "rkCode/core/gamebase/rkScreenshot.h"

#include "platform/engine/Engine.h"
#include "platform/engine/base/File.h"
#include "platform/engine/base/Text.h"
#include "platform/engine/render/DisplayMgr.h"
#include "platform/engine/render/GraphicsMgr.h"

#include <algorithm>

namespace C4 {

namespace {

constexpr size_t kNumberWidth = 4;

constexpr uint8_t kTgaUncompressed = 2;
constexpr uint8_t kTgaRunLength = 10;
constexpr uint8_t kTgaPixelDepth = 32;
constexpr uint8_t kTgaAlphaBits = 8;
constexpr size_t kTgaUnusedFieldsSize = 9; ///< The colour map and the origin.

int screenshotCounter = 0;

String GetFolder() {
    const Variable* variable = TheEngine->GetVariable("SaveBaseDir");
    const String folder = variable ? variable->GetValue() : "";
    return folder.starts_with('/') ? folder : TheEngine->GetHomePath(folder);
}

String TakeNextFreePath() {
    const String folder = GetFolder();
    String path;
    do {
        String number = Text::IntegerToString(++screenshotCounter);
        number.insert(0, kNumberWidth - std::min(number.size(), kNumberWidth), '0');
        path = folder + "/Screenshot_" + number + ".tga";
    } while (File::Exists(path));
    return path;
}

ByteArray MakeHeader(uint8_t imageType, int width, int height) {
    ByteArray header{0, 0, imageType};
    header.resize(header.size() + kTgaUnusedFieldsSize);
    for (int side : {width, height}) {
        header.insert(header.end(), {static_cast<uint8_t>(side), static_cast<uint8_t>(side >> 8)});
    }
    header.insert(header.end(), {kTgaPixelDepth, kTgaAlphaBits});
    return header;
}

ByteArray EncodeTga(const Array<Pixel>& pixels, int width, int height) {
    ByteArray packets(pixels.size() * sizeof(Pixel));
    packets.resize(Image::CompressImageRLE_RGBA32(pixels, width, packets));

    ByteArray file = MakeHeader(packets.empty() ? kTgaUncompressed : kTgaRunLength, width, height);
    file.insert(file.end(), packets.begin(), packets.end());
    if (packets.empty()) {
        for (const Pixel& pixel : pixels) {
            file.insert(file.end(), {pixel.blue, pixel.green, pixel.red, pixel.alpha});
        }
    }
    return file;
}

} // namespace

void SaveScreenshotTga() {
    const int width = TheDisplayMgr->GetDisplayWidth();
    const int height = TheDisplayMgr->GetDisplayHeight();
    Array<Pixel> pixels(static_cast<size_t>(width) * height);
    TheGraphicsMgr->ReadImageBuffer({0, 0, width, height}, pixels);
    File::Write(TakeNextFreePath(), EncodeTga(pixels, width, height));
}

} // namespace C4
