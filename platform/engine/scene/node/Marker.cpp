#include "platform/engine/scene/node/Marker.h"

#include "platform/engine/base/Text.h"
#include "platform/engine/scene/node/FieldVisitor.h"

namespace C4 {
namespace {

List<LocatorRegistration>& GetLocatorRegistrations() {
    static List<LocatorRegistration> all;
    return all;
}

} // namespace

void LocatorMarker::VisitFields(FieldVisitor& fields) {
    const String code = Text::TypeToString(locatorType_);
    String text = code;
    fields.Field("locator", text);
    if (text != code) {
        // A longer text is the name of a kind that is not registered, as in the editor: it has no type.
        const LocatorRegistration* registration = LocatorRegistration::Find(text);
        locatorType_ = registration ? registration->GetLocatorType() : text.size() <= sizeof(Type) ? FourCC(text) : 0;
    }
    Node::VisitFields(fields);
}

std::unique_ptr<Node> LocatorMarker::Replicate() const {
    return std::make_unique<LocatorMarker>(*this);
}

LocatorRegistration::LocatorRegistration(Type type, std::string_view name) : type_(type), name_(name) {
    GetLocatorRegistrations().Append(this);
}

const LocatorRegistration* LocatorRegistration::Find(std::string_view name) {
    for (const LocatorRegistration& registration : GetLocatorRegistrations()) {
        if (registration.name_ == name) {
            return &registration;
        }
    }
    return nullptr;
}

Point3D PathMarker::GetWorldPathPosition(float t) const {
    return GetWorldTransform().TransformPoint(path_.GetPathState(t).position);
}

void PathMarker::VisitFields(FieldVisitor& fields) {
    Array<Point3D> points = path_.GetPoints();
    bool smooth = path_.IsSmooth();
    fields.Field("path", points);
    fields.Field("smooth", smooth);
    path_ = Path(std::move(points), smooth);
    Node::VisitFields(fields);
}

std::unique_ptr<Node> PathMarker::Replicate() const {
    return std::make_unique<PathMarker>(*this);
}

} // namespace C4
