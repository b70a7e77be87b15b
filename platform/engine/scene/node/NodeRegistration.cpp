#include "platform/engine/scene/node/NodeRegistration.h"

#include "platform/engine/scene/node/Node.h"

namespace C4 {

NodeRegistration::NodeRegistration(std::string_view key, Factory factory) : key_(key), factory_(std::move(factory)) {
    GetAll().Append(this);
}

List<NodeRegistration>& NodeRegistration::GetAll() {
    static List<NodeRegistration> all;
    return all;
}

std::unique_ptr<Node> NodeRegistration::Construct() const {
    return factory_();
}

} // namespace C4
