#include "platform/engine/render/FrameBuffer.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace C4 {
namespace {

void ClearToBlack() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

/// The scissor rectangle, which is the camera's, would cut copies too.
struct WithoutScissor {
    WithoutScissor() { glDisable(GL_SCISSOR_TEST); }
    ~WithoutScissor() { glEnable(GL_SCISSOR_TEST); }
};

} // namespace

FrameBuffer::FrameBuffer(Point size, int samples) : size_(size) {
    const WithoutScissor unclipped;
    const bool multisampled = samples > 1;
    resolved_ = multisampled ? Create(0, false) : 0;
    drawn_ = Create(multisampled ? samples : 0, true);
    ClearToBlack();
}

FrameBuffer::~FrameBuffer() {
    glDeleteFramebuffers(1, &drawn_);
    glDeleteFramebuffers(1, &resolved_);
    glDeleteRenderbuffers(static_cast<GLsizei>(storage_.size()), storage_.data());
}

unsigned FrameBuffer::Create(int samples, bool withDepth) {
    const auto attach = [&](GLenum attachment, GLenum format) {
        glGenRenderbuffers(1, &storage_.emplace_back());
        glBindRenderbuffer(GL_RENDERBUFFER, storage_.back());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size_.x, size_.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, storage_.back());
    };

    GLuint frameBuffer = 0;
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    attach(GL_COLOR_ATTACHMENT0, GL_SRGB8_ALPHA8);
    if (withDepth) {
        attach(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24);
    }
    return frameBuffer;
}

void FrameBuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawn_);
}

void FrameBuffer::Resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn_);
    if (resolved_ != 0) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
    }
}

void FrameBuffer::CopyToWindow(const Rect& target) const {
    const WithoutScissor unclipped;
    Resolve();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool fillsWindow = target == Rect{0, 0, size_.x, size_.y};
    if (!fillsWindow) {
        ClearToBlack();
    }
    glBlitFramebuffer(0, 0, size_.x, size_.y, target.left, target.top, target.right, target.bottom, GL_COLOR_BUFFER_BIT,
                      fillsWindow ? GL_NEAREST : GL_LINEAR);
    Bind();
}

void FrameBuffer::Read(const Rect& rect, std::span<Pixel> pixels) const {
    const WithoutScissor unclipped;
    Resolve();
    glReadPixels(rect.left, rect.top, rect.Width(), rect.Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Bind();
    // The picture has an alpha channel only because sRGB comes with one; what blending leaves in it means nothing.
    for (Pixel& pixel : pixels.first(static_cast<size_t>(rect.Width()) * static_cast<size_t>(rect.Height()))) {
        pixel.alpha = UINT8_MAX;
    }
}

} // namespace C4
