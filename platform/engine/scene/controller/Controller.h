#pragma once

#include "platform/engine/base/container/Link.h"
#include "platform/engine/base/container/List.h"
#include "platform/engine/scene/controller/Registration.h"
#include "platform/engine/scene/controller/Setting.h"

#include <cstdint>

namespace C4 {

class ControllerMessage;
class Packer;
class Player;
class Unpacker;
class World;

/// The controller messages without a body that every controller can construct. The base receives the last two, which
/// switch its node's subtree; the first is left to subclasses.
constexpr uint8_t kControllerMessageRemoveEntity = 249;
constexpr uint8_t kControllerMessageDisableEntity = 250;
constexpr uint8_t kControllerMessageEnableEntity = 251;

enum class ControllerFlag : uint32_t {
    /// Exists on this machine only, and so takes no index. Set it before `Controller::Preprocess` runs.
    kLocal = 4,
};

/// The behaviour of a node, which owns it.
///
/// A controller moves every frame from the one after its preprocessing, also while its node is disabled. Any of the
/// virtual operations may destroy any node, the controller's own included.
///
/// The index names the same controller on every machine. Controllers of a world file get theirs when the world is
/// preprocessed; one made later has none unless it is given one that the server took from
/// `World::NewControllerIndex`.
class Controller : public ListElement<Controller>, public LinkTarget, public Configurable {
public:
    static constexpr int kNoIndex = -1;

    explicit Controller(Type type) : type_(type) {}
    ~Controller() override;

    static bool ValidNode(const Node& /*node*/) { return true; }

    Type GetControllerType() const { return type_; }
    /// This controller as a `T`, a class with a constant `kType`; null when it is of another type.
    template <class T>
    T* As() {
        return type_ == T::kType ? static_cast<T*>(this) : nullptr;
    }

    /// Null until `Node::SetController`.
    Node* GetTargetNode() const { return target_; }

    Flags<ControllerFlag> GetControllerFlags() const { return flags_; }
    void SetControllerFlags(Flags<ControllerFlag> flags) { flags_ = flags; }

    int GetControllerIndex() const { return index_; }
    /// Call it before preprocessing. An index that turns out to be in use then is dropped.
    void SetControllerIndex(int index) { index_ = index; }

    /// The controller for a copy of the node; null leaves the copy without one.
    virtual std::unique_ptr<Controller> Replicate() const { return nullptr; }

    /// Runs once when the node has entered a world, with all its subnodes. An override calls this one, which makes the
    /// controller known by its index and starts it moving.
    virtual void Preprocess();
    virtual void Move() {}
    /// `initiator`, which may be null, has entered `trigger`.
    virtual void Activate(Node* /*trigger*/, Node* /*initiator*/) {}

    /// An empty message of that type, for the message manager to read into; null for a type that is not known.
    virtual std::unique_ptr<ControllerMessage> ConstructMessage(uint8_t type) const;
    virtual void ReceiveMessage(const ControllerMessage& message);
    /// Tells a joining player how this controller differs from the world file. Runs on the server.
    virtual void SendInitialStateMessages(Player* /*player*/) const {}

    /// The base's data is one reserved word.
    virtual void Pack(Packer& packer) const;
    virtual void Unpack(Unpacker& unpacker);

private:
    friend class Node;
    friend class ControllerTable;

    Type type_;
    Flags<ControllerFlag> flags_;
    int index_ = kNoIndex;
    Node* target_ = nullptr;
    bool preprocessed_ = false;
};

} // namespace C4
