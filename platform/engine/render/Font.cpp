#include "platform/engine/render/Font.h"

#include "platform/engine/base/File.h"
#include "platform/engine/base/Text.h"
#include "platform/engine/render/GraphicsMgr.h"
#include "platform/engine/resource/ResourceMgr.h"
#include "platform/engine/resource/StringTable.h"
#include "platform/os/DeviceLibraries.h"

#include <algorithm>
#include <cmath>

namespace C4 {
namespace {

constexpr int kMinSize = 4;
constexpr int kMaxSize = 128;
constexpr int kAtlasColumns = 16;
constexpr int kCellPadding = 1; // keeps a scaled glyph from picking up its neighbours
constexpr float kLeadingPerHeight = 0.1f;

/// Where Debian, Fedora and Arch keep DejaVu.
constexpr std::string_view kSystemFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu/",
    "/usr/share/fonts/dejavu-sans-fonts/",
    "/usr/share/fonts/dejavu-sans-mono-fonts/",
    "/usr/share/fonts/dejavu-serif-fonts/",
    "/usr/share/fonts/TTF/",
};

std::optional<ByteArray> ReadFace(std::string_view fileName) {
    if (fileName.empty() || fileName.find_first_of("/\\") != std::string_view::npos) {
        return std::nullopt;
    }
    auto file = TheResourceMgr->GetResource("font/" + String(fileName), "");
    for (const std::string_view folder : kSystemFontFolders) {
        if (!file) {
            file = File::Read(String(folder) + String(fileName));
        }
    }
    return file;
}

bool IsPrintable(int code) {
    return (code >= 0x20 && code < 0x7F) || code >= 0xA0;
}

int RoundToPixels(FT_Pos sixtyFourths) {
    return static_cast<int>(std::lround(static_cast<double>(sixtyFourths) / 64.0));
}

/// A FreeType face at one size. The file's bytes must outlive it.
class Face {
public:
    Face(ByteSpan file, int size) {
        valid_ =
            FreeType().FT_Init_FreeType(&library_) == 0 &&
            FreeType().FT_New_Memory_Face(library_, file.data(), static_cast<FT_Long>(file.size()), 0, &face_) == 0 &&
            FT_IS_SCALABLE(face_) && FreeType().FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size)) == 0;
        if (valid_) {
            const FT_Fixed scale = face_->size->metrics.y_scale;
            baseline_ = std::clamp(RoundToPixels(FreeType().FT_MulFix(face_->ascender, scale)), 1, 2 * size);
            height_ = baseline_ + std::clamp(RoundToPixels(FreeType().FT_MulFix(-face_->descender, scale)), 0, size);
        }
    }
    ~Face() { FreeType().FT_Done_FreeType(library_); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    bool IsValid() const { return valid_; }
    int GetBaseline() const { return baseline_; }
    int GetHeight() const { return height_; }

    /// Draws a character into a cell of the atlas and returns the width that it takes. Glyphs are drawn cell by cell,
    /// so ink that would overhang is moved inside.
    int Draw(int code, Image& atlas, Point corner, int maxWidth) const {
        if (FreeType().FT_Load_Char(face_, static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) {
            return 0;
        }
        const FT_GlyphSlotRec& glyph = *face_->glyph;
        const int inkWidth = std::min(static_cast<int>(glyph.bitmap.width), maxWidth);
        const int width = std::clamp(RoundToPixels(glyph.advance.x), inkWidth, maxWidth);
        const int left = std::clamp(glyph.bitmap_left, 0, width - inkWidth);
        const int top = baseline_ - glyph.bitmap_top;

        for (int y = std::max(top, 0); y < std::min(top + static_cast<int>(glyph.bitmap.rows), height_); ++y) {
            const unsigned char* coverage = glyph.bitmap.buffer + static_cast<ptrdiff_t>(y - top) * glyph.bitmap.pitch;
            for (int x = 0; x < inkWidth; ++x) {
                atlas.At(corner.x + left + x, corner.y + y).alpha = coverage[x];
            }
        }
        return width;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    bool valid_ = false;
    int baseline_ = 0;
    int height_ = 0;
};

/// Draws every printable character into a grid, and notes where.
Image DrawAtlas(const Face& face, std::span<Glyph> glyphs) {
    const int maxWidth = face.GetHeight() * 5 / 4;
    const Point cell = Point(maxWidth, face.GetHeight()) + 2 * kCellPadding;
    const Point size = cell * Point(kAtlasColumns, static_cast<int>(glyphs.size()) / kAtlasColumns);
    Image atlas{size.x, size.y, Array<Pixel>(static_cast<size_t>(size.x * size.y), Pixel{255, 255, 255, 0})};

    for (int code = 0; Glyph & glyph : glyphs) {
        const Point corner = cell * Point(code % kAtlasColumns, code / kAtlasColumns) + kCellPadding;
        const int width = IsPrintable(code) ? face.Draw(code, atlas, corner, maxWidth) : 0;
        glyph = {.width = static_cast<float>(width),
                 .topOffset = static_cast<float>(face.GetBaseline()),
                 .texcoordMin = Vector2D(corner) / Vector2D(size),
                 .texcoordMax = Vector2D(corner + Point(width, face.GetHeight())) / Vector2D(size)};
        ++code;
    }
    glyphs['\t'] = glyphs[' '];
    return atlas;
}

} // namespace

std::shared_ptr<Font> Font::Get(std::string_view name) {
    return TheGraphicsMgr->fonts_.Get(name, Load);
}

std::shared_ptr<Font> Font::Load(std::string_view name) {
    const auto fail = [name](std::string_view problem) {
        TheGraphicsMgr->fonts_.ReportFailure(name, problem);
        return nullptr;
    };

    const StringTable settings(name, "font");
    if (settings.IsEmpty()) {
        return fail("is missing");
    }
    const int size = Text::StringToInteger(settings.GetString("size"));
    if (size < kMinSize || size > kMaxSize) {
        return fail("needs a size from " + std::to_string(kMinSize) + " to " + std::to_string(kMaxSize));
    }
    auto font = std::make_shared<Font>();
    if (!TheGraphicsMgr->HasDevice()) {
        // Nothing is shown without a graphics device, so no face is read and no glyph drawn: characters have no width.
        font->height_ = font->baseline_ = static_cast<float>(size);
        font->texture_ = std::make_shared<Texture>(Image{1, 1, {}}, TextureFilter::kLinear);
        return font;
    }
    const auto file = ReadFace(settings.GetString("face"));
    if (!file) {
        return fail("lacks its face \"" + String(settings.GetString("face")) + "\"");
    }
    const Face face(*file, size);
    if (!face.IsValid()) {
        return fail("has a corrupt face");
    }

    font->height_ = static_cast<float>(face.GetHeight());
    font->baseline_ = static_cast<float>(face.GetBaseline());
    font->leading_ = std::round(font->height_ * kLeadingPerHeight);
    font->spacing_ = static_cast<float>(Text::StringToInteger(settings.GetString("spacing")));
    font->texture_ = std::make_shared<Texture>(DrawAtlas(face, font->glyphs_), TextureFilter::kLinear);
    return font;
}

float Font::GetTextWidth(std::string_view text) const {
    float width = 0.0f;
    for (const char character : text) {
        width += GetGlyph(character).width + spacing_;
    }
    return width;
}

int Font::GetTextLengthFitWidth(std::string_view text, float width) const {
    int length = 0;
    for (const char character : text) {
        width -= GetGlyph(character).width + spacing_;
        if (width < 0.0f) {
            break;
        }
        ++length;
    }
    return length;
}

TextFit Font::GetBrokenTextLengthFitWidth(std::string_view text, float width, bool lineStart) const {
    const std::string_view line = text.substr(0, text.find('\n'));
    auto length = static_cast<size_t>(GetTextLengthFitWidth(line, width));
    const bool overflows = length < line.size();

    if (overflows) {
        const size_t blank = line.rfind(' ', length);
        const bool inFirstWord = blank == std::string_view::npos || (lineStart && blank < line.find_first_not_of(' '));
        length = inFirstWord ? 0 : std::min(line.find_first_not_of(' ', blank), line.size());
    }
    const bool reachesLineFeed = length == line.size() && line.size() < text.size();
    return {.length = static_cast<int>(length) + (reachesLineFeed ? 1 : 0),
            .remainingWidth = std::max(width - GetTextWidth(line.substr(0, length)), 0.0f),
            .broken = overflows || reachesLineFeed};
}

} // namespace C4
