#include "platform/engine/scene/controller/ControllerTable.h"

#include <utility>

namespace C4 {

void ControllerTable::Add(Controller& controller) {
    added_.Append(&controller);
    const int index = controller.index_;
    if (index < 0 || index >= kIndexCount || indexed_.try_emplace(index, &controller).first->second != &controller) {
        controller.index_ = Controller::kNoIndex;
    }
}

void ControllerTable::Remove(Controller& controller) {
    controller.Detach();
    if (Find(controller.index_) == &controller) {
        indexed_.erase(controller.index_);
    }
}

Controller* ControllerTable::Find(int index) const {
    const auto entry = indexed_.find(index);
    return entry != indexed_.end() ? entry->second : nullptr;
}

Array<Link<Controller>> ControllerTable::GetIndexed() const {
    Array<Link<Controller>> controllers;
    controllers.reserve(indexed_.size());
    for (const auto& [index, controller] : indexed_) {
        controllers.emplace_back(controller);
    }
    return controllers;
}

int ControllerTable::NewIndex() {
    for (int tried = 0; tried < kIndexCount; ++tried) {
        const int index = std::exchange(nextIndex_, (nextIndex_ + 1) % kIndexCount);
        if (!indexed_.contains(index)) {
            return index;
        }
    }
    return Controller::kNoIndex;
}

void ControllerTable::Move() {
    for (Controller& controller : added_) {
        moving_.Append(&controller);
    }
    for (Controller& controller : moving_) {
        controller.Move();
    }
}

void ControllerTable::StopAll() {
    added_.RemoveAll();
    moving_.RemoveAll();
}

} // namespace C4
