#pragma once

#include "platform/engine/scene/animation/Rig.h"
#include "platform/engine/scene/node/Node.h"

namespace C4 {

class Animator;
class Rig;

/// The root of a copy of a model file, whose nodes are its subnodes. `FindNode` finds them by name.
class Model : public Node {
public:
    static constexpr Type kNodeType = FourCC("MODL");

    /// A model with nothing in it.
    explicit Model(Type modelType = 0);
    /// The copy has no animators.
    Model(const Model& other);
    ~Model() override;

    /// A new copy of a registered model, without a controller. Null when the type is not registered or its file does
    /// not load, which is reported once.
    static std::unique_ptr<Model> Get(Type modelType);

    Type GetModelType() const { return modelType_; }

    /// The file that the model was read from, with its extension; empty for a model made otherwise.
    const String& GetFileName() const { return fileName_; }
    /// A node of that file, by its index there; null for one that the model does not have.
    Node* GetFileNode(size_t index) const { return index < fileNodes_.size() ? fileNodes_[index] : nullptr; }
    /// The loader tells the model where it came from: `nodes` are by their indices in the file.
    void SetFileNodes(std::string_view fileName, const Array<Node*>& nodes);
    /// As `Clone`.
    std::unique_ptr<Model> CloneModel() const;

    /// Made, of the nodes as they then stand, for the first animator.
    const Rig& GetRig();
    Animator* GetRootAnimator() const { return rootAnimator_.get(); }
    /// Deletes the animators that the model had. With null the nodes stay as they are.
    void SetRootAnimator(std::unique_ptr<Animator> animator);
    /// Advances the animators by the frame's time, and poses the nodes.
    void Animate();

private:
    friend class ModelRegistration;

    std::unique_ptr<Node> Replicate() const override;
    void Relink(const NodeMapping& mapping) override;

    Type modelType_;
    String fileName_;
    Array<Link<Node>> fileNodes_;
    std::unique_ptr<Rig> rig_;
    std::unique_ptr<Animator> rootAnimator_;
    Pose pose_; ///< Kept from frame to frame, so that working it out allocates nothing.
};

enum class ModelFlag : uint32_t {
    kPrecache = 1, ///< The file is read when a world is loaded, not when the first copy is wanted.
    kPrivate = 2,  ///< It has no name for level designers.
};

/// Makes a model type known for as long as the registration lives, and keeps the model that copies are made from.
class ModelRegistration : public ListElement<ModelRegistration> {
public:
    /// A model that a world file places gets a controller of `controllerType`, unless that is 0.
    ModelRegistration(Type modelType, std::string_view name, std::string_view resourceName, Flags<ModelFlag> flags,
                      Type controllerType);

    static ModelRegistration* Find(Type modelType);
    /// The oldest registration with that name or, failing that, with that resource name.
    static ModelRegistration* Find(std::string_view name);
    static void PrecacheAll();

    Type GetModelType() const { return modelType_; }
    const String& GetName() const { return name_; }
    const String& GetResourceName() const { return resourceName_; }
    Type GetControllerType() const { return controllerType_; }

    /// As `Model::Get`.
    std::unique_ptr<Model> Construct();

private:
    void LoadPrototype();

    Type modelType_;
    String name_;
    String resourceName_;
    Flags<ModelFlag> flags_;
    Type controllerType_;
    bool loadTried_ = false;
    std::unique_ptr<Model> prototype_;
    String loadError_;
};

} // namespace C4
