#pragma once

#include "platform/engine/scene/controller/Registration.h"
#include "platform/engine/scene/controller/Setting.h"

namespace C4 {

class Packer;
class Unpacker;

/// A small record that a node owns, at most one of each type. Only types that world files name need a registration.
class Property : public Configurable {
public:
    explicit Property(Type type) : type_(type) {}

    static bool ValidNode(const Node& /*node*/) { return true; }

    Type GetPropertyType() const { return type_; }

    /// The property for a copy of the node; null leaves the copy without one.
    virtual std::unique_ptr<Property> Replicate() const { return nullptr; }

    /// The base's data is one reserved word.
    virtual void Pack(Packer& packer) const;
    virtual void Unpack(Unpacker& unpacker);

private:
    Type type_;
};

} // namespace C4
