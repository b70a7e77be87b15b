#include "rkCode/entity/character/rkCharacterLook.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace C4 {

namespace {

constexpr float kBlendRate = 0.02f; // Per ms

float Cross(const Vector2D& a, const Vector2D& b) {
    return a.x * b.y - a.y * b.x;
}

bool IsFraction(float value) {
    return value >= 0 && value <= 1;
}

} // namespace

void BlendedLook::SetTargetAltitude(float altitude) {
    if (std::isfinite(altitude)) {
        target_.altitude = altitude;
    }
}

void BlendedLook::BlendTo(const Look& look) {
    target_.direction = look.direction;
    if (const float offset = GetShownAltitude() - look.altitude; std::isfinite(offset)) {
        target_.altitude = look.altitude;
        offset_ = offset;
        blend_ = 1;
    }
}

void BlendedLook::Advance(float frameTime) {
    blend_ = std::max(0.0f, blend_ - kBlendRate * frameTime);
}

std::optional<Vector2D> FindBorderCrossing(const Vector2D& from, const Vector2D& to, const Vector2D& displaySize) {
    const Vector2D corner(0), across(displaySize.x, 0), down(0, displaySize.y);
    const std::pair<Vector2D, Vector2D> edges[] = {{across, down}, {corner, down}, {corner, across}, {down, across}};
    const Vector2D line = to - from;

    std::optional<Vector2D> crossing;
    for (const auto& [start, edge] : edges) {
        const float area = Cross(line, edge);
        if (area == 0) {
            continue;
        }
        const float alongLine = Cross(start - from, edge) / area;
        const float alongEdge = Cross(start - from, line) / area;
        if (IsFraction(alongLine) && IsFraction(alongEdge)) {
            crossing = start + edge * alongEdge;
        }
    }
    return crossing;
}

} // namespace C4
