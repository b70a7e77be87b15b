#include "platform/engine/scene/node/Portal.h"

#include "platform/engine/scene/node/FieldVisitor.h"

namespace C4 {

void Portal::VisitFields(FieldVisitor& fields) {
    static constexpr FieldWord kKinds[] = {{"direct", kDirect}, {"remote", kRemote}};
    VisitSubtype(fields, "portal", kKinds);
    Node::VisitFields(fields);
}

std::unique_ptr<Node> Portal::Replicate() const {
    return std::make_unique<Portal>(*this);
}

} // namespace C4
