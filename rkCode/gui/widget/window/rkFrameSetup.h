#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/base/container/Link.h"

#include <string_view>

namespace C4 {

/// The pictures that a window's frame is laid from, and how they sit around its rectangle. Measures are pixels.
class FrameSetup : public LinkTarget {
public:
    /// Texture names; an empty one draws nothing.
    struct Textures {
        String left, top, right, bottom;
        String topLeft, topRight, bottomRight, bottomLeft;
        String background;
    };

    /// The frame along one axis.
    struct Axis {
        /// The next size above `size` whose side the tiles fill exactly; 0 without tiles.
        int Fit(int size) const;

        int nearOffset = 0; ///< How far the left or top corners start before the window.
        int farOffset = 0;  ///< How far the right or bottom corners start before its end.
        int cornerSize = 0; ///< Of the top-left corner.
        int tileSize = 0;   ///< Of the top or the left tile.
    };

    void SetOffsets(int left, int right, int top, int bottom);
    void SetTiles(std::string_view left, std::string_view top, std::string_view right, std::string_view bottom);
    void SetCorners(std::string_view topLeft, std::string_view topRight, std::string_view bottomRight,
                    std::string_view bottomLeft);
    void SetBackground(std::string_view name);

    int GetFittingWidth(int width) const { return horizontal_.Fit(width); }
    int GetFittingHeight(int height) const { return vertical_.Fit(height); }

    const Textures& GetTextures() const { return textures_; }
    const Axis& GetHorizontal() const { return horizontal_; }
    const Axis& GetVertical() const { return vertical_; }

private:
    Textures textures_;
    Axis horizontal_;
    Axis vertical_;
};

} // namespace C4
