#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/base/container/List.h"

#include <functional>
#include <memory>
#include <string_view>

namespace C4 {

class Controller;
class Node;
class Property;

/// Makes a type of controller or property known to world files for as long as the registration lives. Of two
/// registrations of one type the newer counts.
///
///     ControllerRegistration rotation_ = ControllerRegistration::Of<RotationController>("Rotation Controller");
template <class Product>
class Registration : public ListElement<Registration<Product>> {
public:
    using Factory = std::function<std::unique_ptr<Product>()>;
    using NodeTest = std::function<bool(const Node&)>;

    Registration(Type type, std::string_view name, Factory factory, NodeTest validNode);

    /// Registers `T`, which has a constant `kType`, a default constructor and a static `ValidNode`.
    template <class T>
    static Registration Of(std::string_view name) {
        return Registration(T::kType, name, [] { return std::make_unique<T>(); }, &T::ValidNode);
    }

    static const Registration* Find(Type type);

    Type GetType() const { return type_; }
    const String& GetName() const { return name_; }
    std::unique_ptr<Product> Construct() const { return factory_(); }
    /// Whether a world file may put this type on the node.
    bool ValidNode(const Node& node) const { return validNode_(node); }

private:
    static List<Registration>& GetAll();

    Type type_;
    String name_;
    Factory factory_;
    NodeTest validNode_;
};

extern template class Registration<Controller>;
extern template class Registration<Property>;

using ControllerRegistration = Registration<Controller>;
using PropertyRegistration = Registration<Property>;

} // namespace C4
