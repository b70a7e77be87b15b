#include "platform/engine/base/Math.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <cmath>
#include <random>

namespace C4 {

namespace {

std::mt19937 generator;

} // namespace

bool IsFinite(const Vector3D& vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

Vector3D NormalizeOr(const Vector3D& vector, const Vector3D& fallback) {
    const float length = glm::length(vector);
    return std::isnormal(length) ? vector / length : fallback;
}

Transform4D::Transform4D(const Vector3D& xAxis, const Vector3D& yAxis, const Vector3D& zAxis, const Point3D& position)
    : matrix_({xAxis, 0.0f}, {yAxis, 0.0f}, {zAxis, 0.0f}, {position, 1.0f}) {}

Transform4D Transform4D::Translation(const Vector3D& offset) {
    return {K::x_unit, K::y_unit, K::z_unit, offset};
}

Transform4D Transform4D::Scale(const Vector3D& factors) {
    return Transform4D(glm::scale(Matrix4D(1.0f), factors));
}

Transform4D Transform4D::Rotation(float angle, const Vector3D& axis) {
    return Transform4D(glm::rotate(Matrix4D(1.0f), angle, axis));
}

void Transform4D::SetMatrix3D(const Matrix3D& axes) {
    *this = {axes[0], axes[1], axes[2], GetTranslation()};
}

void Transform4D::SetEulerAngles(float x, float y, float z) {
    SetMatrix3D(glm::eulerAngleZYX(z, y, x));
}

Vector3D Transform4D::GetEulerAngles() const {
    Vector3D angles;
    glm::extractEulerAngleZYX(matrix_, angles.z, angles.y, angles.x);
    return angles;
}

Transform4D Transform4D::operator*(const Transform4D& other) const {
    return Transform4D(matrix_ * other.matrix_);
}

Transform4D Inverse(const Transform4D& transform) {
    return Transform4D(glm::affineInverse(transform.GetMatrix()));
}

void Math::SetRandomSeed(uint32_t seed) {
    generator.seed(seed);
}

uint32_t Math::Random(uint32_t bound) {
    return bound == 0 ? 0 : std::uniform_int_distribution<uint32_t>(0, bound - 1)(generator);
}

float Math::RandomFloat(float min, float max) {
    return glm::mix(min, max, std::uniform_real_distribution<float>()(generator));
}

} // namespace C4
