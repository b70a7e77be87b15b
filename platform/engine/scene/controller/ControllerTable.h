#pragma once

#include "platform/engine/scene/controller/Controller.h"

#include <map>

namespace C4 {

/// The running controllers of one world, and their indices.
class ControllerTable {
public:
    /// Indices travel as 16 bits.
    static constexpr int kIndexCount = 65536;

    /// Starts the controller moving from the next frame on, and files it under its index, which it loses if that is
    /// taken.
    void Add(Controller& controller);
    void Remove(Controller& controller);

    Controller* Find(int index) const;
    /// Every controller that has an index, in the order of the indices.
    Array<Link<Controller>> GetIndexed() const;
    /// Goes round all indices before it comes back to one, since other machines may still use an index that was freed
    /// here. `Controller::kNoIndex` when all are in use.
    int NewIndex();

    void Move();
    /// No controller that is here now moves again.
    void StopAll();

private:
    List<Controller> moving_;
    List<Controller> added_;
    std::map<int, Controller*> indexed_;
    int nextIndex_ = 0;
};

} // namespace C4
