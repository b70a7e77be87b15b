#pragma once

#include "platform/engine/render/Image.h"
#include "platform/engine/render/Rect.h"

namespace C4 {

/// The picture that frames are drawn into. Unlike the window's own buffer it has the display's size in full screen too,
/// and keeps a frame after showing it. It holds sRGB, which the device encodes where GL_FRAMEBUFFER_SRGB is enabled;
/// it is copied and read as it is held.
class FrameBuffer {
public:
    FrameBuffer(Point size, int samples);
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    Point GetSize() const { return size_; }
    void Bind() const;
    /// Scales the picture into a rectangle in the middle of the window, and blackens the rest.
    void CopyToWindow(const Rect& target) const;
    void Read(const Rect& rect, std::span<Pixel> pixels) const;

private:
    unsigned Create(int samples, bool withDepth);
    /// Binds the picture, with its samples averaged, for reading.
    void Resolve() const;

    Point size_;
    Array<unsigned> storage_;
    unsigned drawn_;
    unsigned resolved_; ///< 0 without multisampling.
};

} // namespace C4
