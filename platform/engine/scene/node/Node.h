#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/base/Types.h"
#include "platform/engine/base/container/Link.h"
#include "platform/engine/base/container/Tree.h"
#include "platform/engine/scene/controller/Controller.h"
#include "platform/engine/scene/controller/Property.h"
#include "platform/engine/scene/geometry/Bounds.h"

#include <functional>
#include <memory>
#include <string_view>

namespace C4 {

class FieldVisitor;
class Node;
class World;
class Zone;
struct FieldWord;

/// The type of a node that only holds others, and of one that is a joint of a skeleton.
constexpr Type kNodeGroup = 0;
constexpr Type kNodeBone = FourCC("BONE");

enum class NodeFlag : uint32_t {
    kNonpersistent = 1,  ///< Left out, with its subnodes, when the world is saved.
    kCloneInhibit = 4,   ///< Left out, with its subnodes, of a copy of its super node.
    kAnimateInhibit = 8, ///< Animators leave it and its subnodes alone.
};

/// The flags of a node that the game adds to a model while it runs.
constexpr Flags<NodeFlag> kRuntimeNodeFlags{NodeFlag::kNonpersistent, NodeFlag::kCloneInhibit,
                                            NodeFlag::kAnimateInhibit};

/// The base of the handle that an editor puts on a node. Nodes of a running game have none.
class Manipulator {
public:
    virtual ~Manipulator() = default;
};

/// A named reference from one node to another.
struct Connector {
    Type key;
    Link<Node> target;
};

/// Gives the copy of a node that was cloned; a node that was not is its own.
using NodeMapping = std::function<Node*(Node*)>;

/// Walks a subtree depth first, a node before its subnodes. The loop's body may add nodes, but not remove any.
template <class NodeType>
class SubtreeRange {
public:
    struct Iterator {
        NodeType* root;
        NodeType* node;

        NodeType& operator*() const { return *node; }
        void operator++() { node = root->GetNextNode(node); }
        bool operator==(const Iterator&) const = default;
    };

    explicit SubtreeRange(NodeType& root) : root_(&root) {}
    Iterator begin() const { return {root_, root_}; }
    Iterator end() const { return {root_, nullptr}; }

private:
    NodeType* root_;
};

/// A place in a world's tree. It owns its subnodes, its controller and its properties.
///
/// World transforms are always current: a change marks the subtree, and a transform is worked out when it is next
/// read. There is nothing to invalidate or update by hand, and nodes at rest cost nothing.
///
/// A node comes to life (collides, triggers, runs its controller) when it is preprocessed under a node that is alive:
///
///     Model* model = zone.AppendSubnode(Model::Get(type));
///     model->SetWorldPosition(position);
///     model->Preprocess();
class Node : public Tree<Node>, public LinkTarget {
public:
    explicit Node(Type type = kNodeGroup, Type subtype = 0);
    virtual ~Node();
    Node& operator=(const Node&) = delete;

    Type GetNodeType() const { return type_; }
    /// Which kind of geometry, light, marker and so on it is.
    Type GetSubtype() const { return subtype_; }
    /// This node as a `T`, by the `kNodeType` and (if it has one) the `kSubtype` of that class; else null.
    template <class T>
    T* As() {
        return Is<T>() ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* As() const {
        return Is<T>() ? static_cast<const T*>(this) : nullptr;
    }
    template <class T>
    bool Is() const {
        if constexpr (requires { T::kSubtype; }) {
            return type_ == T::kNodeType && subtype_ == T::kSubtype;
        } else {
            return type_ == T::kNodeType;
        }
    }

    /// Empty when it has none.
    const String& GetNodeName() const { return name_; }
    void SetNodeName(std::string_view name) { name_ = name; }
    Flags<NodeFlag> GetNodeFlags() const { return flags_; }
    void SetNodeFlags(Flags<NodeFlag> flags) { flags_ = flags; }

    // The tree. `Tree` has the ways to walk it; only the operations here change it.

    /// This node and all below it.
    SubtreeRange<Node> Subtree() { return SubtreeRange<Node>(*this); }
    SubtreeRange<const Node> Subtree() const { return SubtreeRange<const Node>(*this); }
    /// The first node of the subtree, this one included, that has the name; null for an empty name.
    Node* FindNode(std::string_view name);
    /// The nearest zone above this node.
    Zone* GetOwningZone() const;

    /// Takes the node, which is not null, as the last subnode, and returns it.
    template <class T>
    T* AppendSubnode(std::unique_ptr<T> node) {
        return InsertSubnodeBefore(std::move(node), nullptr);
    }
    /// `before` is a subnode, or null for the end.
    template <class T>
    T* InsertSubnodeBefore(std::unique_ptr<T> node, Node* before) {
        Attach(*node, before);
        return node.release();
    }
    /// Carries a node that has another owner, such as a camera. It is let go when this node is destroyed.
    void AppendBorrowedSubnode(Node& node);
    /// Makes a node that has a super node the last subnode of another, unless that lies below it. The local
    /// transform stays. Within one world it stays alive and is not preprocessed again.
    void Reparent(Node& super);
    /// Takes the subtree out of its tree and its world, and hands it over. Null when no super node owned it.
    std::unique_ptr<Node> Detach();
    /// Deletes a node that its super node owns, at once and with all below it. Its own controller may do that.
    void Destroy();
    /// A copy of the subtree, in no world, with connectors and joints that lead to the copies.
    std::unique_ptr<Node> Clone() const;

    // Transforms.

    const Transform4D& GetNodeTransform() const { return nodeTransform_; }
    Point3D GetNodePosition() const;
    void SetNodeTransform(const Transform4D& transform);
    void SetNodePosition(const Point3D& position);
    /// Sets the rotation and scale, and leaves the position.
    void SetNodeMatrix3D(const Matrix3D& matrix);

    const Transform4D& GetWorldTransform() const;
    Transform4D GetInverseWorldTransform() const;
    Point3D GetWorldPosition() const;
    /// These set the local transform so that the node lies there in the world.
    void SetWorldTransform(const Transform4D& transform);
    void SetWorldPosition(const Point3D& position);
    void SetWorldMatrix3D(const Matrix3D& matrix);

    /// In world space, around the geometry of the subtree; of radius 0 at the node when there is none. It walks the
    /// subtree.
    BoundingSphere GetBoundingSphere() const;

    // Life in a world.

    /// Null until preprocessed.
    World* GetWorld() const { return world_; }
    /// Brings what is not yet alive of the subtree into the super node's world, then preprocesses its controllers in
    /// tree order. Nothing happens under a super node that is in no world, and nothing happens twice.
    void Preprocess();

    /// A disabled node is not drawn, does not collide and does not trigger; its controller moves on.
    bool IsEnabled() const { return enabled_; }
    /// Disables the subtree, and nodes that are added to it later.
    void Disable();
    /// Enables the subtree, whatever is above it, except the parts that were disabled on their own.
    void Enable();

    // What a node carries.

    Controller* GetController() const { return controller_.get(); }
    /// The controller when it is a `T`; else null.
    template <class T>
    T* GetController() const {
        return controller_ ? controller_->As<T>() : nullptr;
    }
    /// Deletes the controller that the node had. The new one, if any, starts at the next `Preprocess`.
    void SetController(std::unique_ptr<Controller> controller);

    Property* GetProperty(Type type) const;
    /// The property whose type is `T::kType`, or null.
    template <class T>
    T* GetProperty() const {
        return static_cast<T*>(GetProperty(T::kType));
    }
    const Array<std::unique_ptr<Property>>& GetProperties() const { return properties_; }
    /// Replaces a property of the same type.
    void AddProperty(std::unique_ptr<Property> property);

    Node* GetConnectedNode(Type key) const;
    void SetConnectedNode(Type key, Node* target);
    const Array<Connector>& GetConnectors() const { return connectors_; }

    Manipulator* GetManipulator() const { return manipulator_.get(); }
    void SetManipulator(std::unique_ptr<Manipulator> manipulator) { manipulator_ = std::move(manipulator); }

    /// Lists what world files store of this kind of node. An override calls its base's.
    virtual void VisitFields(FieldVisitor& fields);

protected:
    /// Copies the node's own values: not its subnodes, controller or properties.
    Node(const Node& other);

    /// A copy of this node alone. Every kind overrides it, through its copy constructor.
    virtual std::unique_ptr<Node> Replicate() const;
    /// Runs on a copy when the whole subtree is cloned, to turn its links towards the other copies.
    virtual void Relink(const NodeMapping& mapping);

    /// The node has joined `GetWorld`. It may add subnodes, which join next; it removes no node.
    virtual void EnterWorld() {}
    /// The node is about to leave its world alive. Destruction does not call this.
    virtual void ExitWorld() {}
    /// The world transform has gone out of date; not called again until it has been read.
    virtual void HandleMotion() {}
    /// `IsEnabled` has changed.
    virtual void HandleEnabling() {}

    void SetSubtype(Type subtype) { subtype_ = subtype; }
    /// The field whose word chooses the subtype.
    void VisitSubtype(FieldVisitor& fields, std::string_view key, std::span<const FieldWord> words);

private:
    friend class World;

    using Tree::PrependSubnode;

    void Attach(Node& node, Node* before);
    std::unique_ptr<Node> CloneAlone() const;
    void Invalidate();
    void SetSubtreeEnabled(bool enabled);
    void JoinWorld(World& world);
    void PreprocessControllers();
    void LeaveWorld();

    Type type_;
    Type subtype_;
    Flags<NodeFlag> flags_;
    bool enabled_ = true;
    bool disabledItself_ = false;
    bool borrowed_ = false;
    /// When set, so is that of every node below.
    mutable bool worldTransformStale_ = true;

    World* world_ = nullptr;

    Transform4D nodeTransform_;
    mutable Transform4D worldTransform_;

    String name_;
    std::unique_ptr<Controller> controller_;
    Array<std::unique_ptr<Property>> properties_;
    Array<Connector> connectors_;
    std::unique_ptr<Manipulator> manipulator_;
};

} // namespace C4
