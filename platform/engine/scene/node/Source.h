#pragma once

#include "platform/engine/scene/node/Node.h"

namespace C4 {

/// A sound placed in a world.
class Source : public Node {
public:
    static constexpr Type kNodeType = FourCC("SORC");
    /// The subtypes: heard alike everywhere, and heard from the node within a range.
    static constexpr Type kAmbient = FourCC("AMBT");
    static constexpr Type kOmni = FourCC("OMNI");

    Source() : Node(kNodeType, kAmbient) {}

    void VisitFields(FieldVisitor& fields) override;

private:
    std::unique_ptr<Node> Replicate() const override;

    String soundName_;
    float volume_ = 1.0f;
    float range_ = 0.0f; ///< 0 for an ambient source.
    bool loop_ = true;
};

} // namespace C4
