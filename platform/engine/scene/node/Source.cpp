#include "platform/engine/scene/node/Source.h"

#include "platform/engine/scene/node/FieldVisitor.h"

namespace C4 {

void Source::VisitFields(FieldVisitor& fields) {
    fields.Field("sound", soundName_);
    fields.Field("volume", volume_);
    fields.Field("range", range_);
    fields.Field("loop", loop_);
    fields.Require(volume_ >= 0.0f && range_ >= 0.0f, "a sound's volume or range is negative");
    SetSubtype(range_ > 0.0f ? kOmni : kAmbient);
    Node::VisitFields(fields);
}

std::unique_ptr<Node> Source::Replicate() const {
    return std::make_unique<Source>(*this);
}

} // namespace C4
