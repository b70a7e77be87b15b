#pragma once

#include "platform/engine/scene/node/Node.h"

namespace C4 {

/// An opening into another zone or, when remote, a mirror image such as that in water. Portals are stored and can be
/// switched off, but the renderer draws nothing for them.
class Portal : public Node {
public:
    static constexpr Type kNodeType = FourCC("PORT");
    /// The subtypes.
    static constexpr Type kDirect = FourCC("DRCT");
    static constexpr Type kRemote = FourCC("REMO");

    explicit Portal(Type subtype = kDirect) : Node(kNodeType, subtype) {}

    void VisitFields(FieldVisitor& fields) override;

private:
    std::unique_ptr<Node> Replicate() const override;
};

} // namespace C4
