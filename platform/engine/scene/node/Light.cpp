#include "platform/engine/scene/node/Light.h"

#include "platform/engine/scene/node/FieldVisitor.h"

namespace C4 {
namespace {

constexpr FieldWord kLightKinds[] = {
    {"infinite", Light::kInfinite}, {"depth", Light::kDepth}, {"point", Light::kPoint}, {"spot", Light::kSpot}};

} // namespace

Vector3D Light::GetWorldDirection() const {
    return NormalizeOr(GetWorldTransform().GetColumn(1), K::y_unit);
}

void Light::VisitFields(FieldVisitor& fields) {
    VisitSubtype(fields, "light", kLightKinds);
    fields.Field("color", color_);
    fields.Field("range", range_);
    fields.Field("spotAngle", spotAngle_);
    fields.Require(range_ > 0.0f, "a light's range is not above 0");
    fields.Flag("noShadow", flags_, LightFlag::kShadowInhibit);
    fields.Flag("inverseSquare", flags_, LightFlag::kInverseSquare);
    Node::VisitFields(fields);
}

std::unique_ptr<Node> Light::Replicate() const {
    return std::make_unique<Light>(*this);
}

} // namespace C4
