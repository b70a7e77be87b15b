#pragma once

#include "platform/engine/base/Types.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <numbers>

namespace C4 {

// The world is right-handed with z up, in metres. Vectors start as zero.
using Vector2D = glm::vec2;
using Point2D = glm::vec2;
using Vector3D = glm::vec3;
using Point3D = glm::vec3;
using Vector4D = glm::vec4;
using ColorRGB = glm::vec3;
using ColorRGBA = glm::vec4;
using Matrix3D = glm::mat3;
using Matrix4D = glm::mat4;

// Named like the standard's mathematical constants, std::numbers::pi.
// NOLINTBEGIN(readability-identifier-naming)
namespace K {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float two_pi = 2.0f * pi;
constexpr float pi_over_2 = 0.5f * pi;
constexpr float radians = pi / 180.0f;                   ///< Radians in a degree.
constexpr float degrees = 180.0f / pi;                   ///< Degrees in a radian.
constexpr float seconds = 1.0f / kMillisecondsPerSecond; ///< Seconds in a millisecond.

constexpr Vector3D x_unit{1.0f, 0.0f, 0.0f};
constexpr Vector3D y_unit{0.0f, 1.0f, 0.0f};
constexpr Vector3D z_unit{0.0f, 0.0f, 1.0f};

} // namespace K
// NOLINTEND(readability-identifier-naming)

bool IsFinite(const Vector3D& vector);

/// The unit vector along `vector`, or `fallback` when it has no direction.
Vector3D NormalizeOr(const Vector3D& vector, const Vector3D& fallback);

/// An affine transform, the identity at first. Columns 0 to 2 are its axes and column 3 (elements 12 to 14) its
/// position. `a * b` applies `b` first.
class Transform4D {
public:
    Transform4D() = default;
    explicit Transform4D(const Matrix4D& matrix) : matrix_(matrix) {}
    Transform4D(const Vector3D& xAxis, const Vector3D& yAxis, const Vector3D& zAxis, const Point3D& position);

    static Transform4D Translation(const Vector3D& offset);
    static Transform4D Scale(const Vector3D& factors);

    /// A counter-clockwise turn by `angle` radians about the unit vector `axis`.
    static Transform4D Rotation(float angle, const Vector3D& axis);

    const Matrix4D& GetMatrix() const { return matrix_; }

    Vector3D GetColumn(int index) const { return matrix_[index]; }
    void SetColumn(int index, const Vector3D& column) { matrix_[index] = {column, matrix_[index].w}; }

    Point3D GetTranslation() const { return GetColumn(3); }
    void SetTranslation(const Point3D& position) { SetColumn(3, position); }

    /// The three axes, without the position.
    Matrix3D GetMatrix3D() const { return matrix_; }
    void SetMatrix3D(const Matrix3D& axes);

    /// Turns about x, then y, then z (radians, fixed axes). The position stays.
    void SetEulerAngles(float x, float y, float z);
    Vector3D GetEulerAngles() const;

    Point3D TransformPoint(const Point3D& point) const { return matrix_ * Vector4D(point, 1.0f); }
    Vector3D TransformVector(const Vector3D& vector) const { return matrix_ * Vector4D(vector, 0.0f); }

    Transform4D operator*(const Transform4D& other) const;
    bool operator==(const Transform4D&) const = default;

private:
    Matrix4D matrix_{1.0f};
};

Transform4D Inverse(const Transform4D& transform);

/// The engine's random numbers; `--seed` makes them repeat.
namespace Math {

void SetRandomSeed(uint32_t seed);

/// From 0 to `bound` - 1.
uint32_t Random(uint32_t bound);
float RandomFloat(float min, float max);

} // namespace Math

} // namespace C4
