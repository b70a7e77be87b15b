#include "platform/engine/scene/node/Zone.h"

#include "platform/engine/scene/World.h"
#include "platform/engine/scene/node/FieldVisitor.h"

namespace C4 {

bool Zone::ContainsPoint(const Point3D& worldPoint) const {
    if (!size_) {
        return true;
    }
    const Point3D point = GetInverseWorldTransform().TransformPoint(worldPoint);
    return glm::clamp(point, Point3D(0.0f), *size_) == point;
}

void Zone::VisitFields(FieldVisitor& fields) {
    if (size_) {
        fields.Size("zone", *size_);
    } else {
        fields.Field("background", background_);
    }
    fields.Field("ambient", ambient_);
    fields.Flag("fixedAmbient", flags_, ZoneFlag::kFixedAmbient);
    Node::VisitFields(fields);
}

std::unique_ptr<Node> Zone::Replicate() const {
    return std::make_unique<Zone>(*this);
}

void Zone::EnterWorld() {
    GetWorld()->zones_.Append(this);
}

void Zone::ExitWorld() {
    GetWorld()->zones_.Remove(this);
}

} // namespace C4
