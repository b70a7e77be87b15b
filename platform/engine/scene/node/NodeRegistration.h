#pragma once

#include "platform/engine/base/Types.h"
#include "platform/engine/base/container/List.h"

#include <functional>
#include <memory>
#include <string_view>

namespace C4 {

class Node;

/// Adds a kind of node to world files for as long as the registration lives: a node whose `extras` have the key is
/// made by the factory. The kind's `Node::VisitFields` reads and writes its values, that of the key among them.
class NodeRegistration : public ListElement<NodeRegistration> {
public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    NodeRegistration(std::string_view key, Factory factory);

    static List<NodeRegistration>& GetAll();

    const String& GetKey() const { return key_; }
    std::unique_ptr<Node> Construct() const;

private:
    String key_;
    Factory factory_;
};

} // namespace C4
