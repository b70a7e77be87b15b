#include "rkCode/gui/widget/window/rkFrameSetup.h"

#include "platform/engine/render/Texture.h"
#include "rkCode/gui/rkGuiMath.h"

namespace C4 {
namespace {

constexpr size_t kMaxTextureNameLength = 63;

std::string_view Cut(std::string_view name) {
    return name.substr(0, kMaxTextureNameLength);
}

} // namespace

int FrameSetup::Axis::Fit(int size) const {
    if (tileSize == 0) {
        return 0;
    }
    const int64_t untiled = int64_t{farOffset} - nearOffset + cornerSize;
    const int64_t tileCount = size > untiled ? (size - untiled) / tileSize + 1 : 0;
    return Saturate(untiled + tileCount * tileSize);
}

void FrameSetup::SetOffsets(int left, int right, int top, int bottom) {
    horizontal_.nearOffset = left;
    horizontal_.farOffset = right;
    vertical_.nearOffset = top;
    vertical_.farOffset = bottom;
}

void FrameSetup::SetTiles(std::string_view left, std::string_view top, std::string_view right,
                          std::string_view bottom) {
    textures_.left = Cut(left);
    textures_.top = Cut(top);
    textures_.right = Cut(right);
    textures_.bottom = Cut(bottom);
    horizontal_.tileSize = Texture::GetOrSubstitute(textures_.top)->GetWidth();
    vertical_.tileSize = Texture::GetOrSubstitute(textures_.left)->GetHeight();
}

void FrameSetup::SetCorners(std::string_view topLeft, std::string_view topRight, std::string_view bottomRight,
                            std::string_view bottomLeft) {
    textures_.topLeft = Cut(topLeft);
    textures_.topRight = Cut(topRight);
    textures_.bottomRight = Cut(bottomRight);
    textures_.bottomLeft = Cut(bottomLeft);
    if (const std::shared_ptr<Texture> texture = Texture::Get(textures_.topLeft)) {
        horizontal_.cornerSize = texture->GetWidth();
        vertical_.cornerSize = texture->GetHeight();
    }
}

void FrameSetup::SetBackground(std::string_view name) {
    textures_.background = Cut(name);
}

} // namespace C4
