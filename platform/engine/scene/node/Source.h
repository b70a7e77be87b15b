#pragma once

#include "platform/engine/scene/node/Node.h"

namespace C4 {

class Sound;

/// A sound placed in a world. It starts with the first frame, and again whenever it is enabled anew.
class Source : public Node, public ListElement<Source> {
public:
    static constexpr Type kNodeType = FourCC("SORC");
    /// The subtypes: heard alike everywhere, and heard from the node within a range.
    static constexpr Type kAmbient = FourCC("AMBT");
    static constexpr Type kOmni = FourCC("OMNI");

    Source();
    Source(const Source& other);
    ~Source() override;

    /// The world calls this every frame.
    void Move();
    /// Plays from the beginning with the next frame.
    void Restart();

    void VisitFields(FieldVisitor& fields) override;

private:
    std::unique_ptr<Node> Replicate() const override;
    void EnterWorld() override;
    void ExitWorld() override;

    String soundName_;
    float volume_ = 1.0f;
    float range_ = 0.0f; ///< 0 for an ambient source.
    bool loop_ = true;
    std::unique_ptr<Sound> sound_;
};

} // namespace C4
