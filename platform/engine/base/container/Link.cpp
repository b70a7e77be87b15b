#include "platform/engine/base/container/Link.h"

namespace C4 {

void LinkBase::LinkTo(const LinkTarget* target) {
    Unlink();
    if (!target) {
        return;
    }
    target_ = target;
    next_ = target->firstLink_;
    if (next_) {
        next_->previous_ = this;
    }
    target->firstLink_ = this;
}

void LinkBase::Unlink() {
    if (!target_) {
        return;
    }
    (previous_ ? previous_->next_ : target_->firstLink_) = next_;
    if (next_) {
        next_->previous_ = previous_;
    }
    target_ = nullptr;
    previous_ = next_ = nullptr;
}

void LinkTarget::ClearLinks() {
    while (firstLink_) {
        firstLink_->Unlink();
    }
}

} // namespace C4
