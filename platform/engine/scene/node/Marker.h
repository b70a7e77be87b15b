#pragma once

#include "platform/engine/scene/node/Node.h"
#include "platform/engine/scene/node/Path.h"

namespace C4 {

/// A node that is not seen and tells the game about a place.
class Marker : public Node {
public:
    static constexpr Type kNodeType = FourCC("MARK");

protected:
    explicit Marker(Type subtype) : Node(kNodeType, subtype) {}
};

/// A place whose meaning the game gives by a code, such as a spawn point.
class LocatorMarker : public Marker {
public:
    static constexpr Type kSubtype = FourCC("LOCA");

    explicit LocatorMarker(Type locatorType = 0) : Marker(kSubtype), locatorType_(locatorType) {}

    Type GetLocatorType() const { return locatorType_; }

    void VisitFields(FieldVisitor& fields) override;

private:
    std::unique_ptr<Node> Replicate() const override;

    Type locatorType_;
};

/// Gives a locator type a name for as long as the registration lives. A world file may use it in place of the code.
class LocatorRegistration : public ListElement<LocatorRegistration> {
public:
    LocatorRegistration(Type type, std::string_view name);

    static const LocatorRegistration* Find(std::string_view name);

    Type GetLocatorType() const { return type_; }
    const String& GetName() const { return name_; }

private:
    Type type_;
    String name_;
};

/// Holds a path, in the node's space.
class PathMarker : public Marker {
public:
    static constexpr Type kSubtype = FourCC("PATH");

    explicit PathMarker(Path path = {}) : Marker(kSubtype), path_(std::move(path)) {}

    const Path& GetPath() const { return path_; }
    /// The path's point at `t`, in world space.
    Point3D GetWorldPathPosition(float t) const;

    void VisitFields(FieldVisitor& fields) override;

private:
    std::unique_ptr<Node> Replicate() const override;

    Path path_;
};

} // namespace C4
