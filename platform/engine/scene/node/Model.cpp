#include "platform/engine/scene/node/Model.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/base/TimeMgr.h"
#include "platform/engine/scene/animation/Animator.h"
#include "platform/engine/scene/gltf/Loading.h"

#include <utility>

namespace C4 {
namespace {

List<ModelRegistration>& GetRegistrations() {
    static List<ModelRegistration> all;
    return all;
}

ModelRegistration* FindRegistration(const auto& matches) {
    for (ModelRegistration& registration : GetRegistrations()) {
        if (matches(registration)) {
            return &registration;
        }
    }
    return nullptr;
}

} // namespace

Model::Model(Type modelType) : Node(kNodeType), modelType_(modelType) {}

Model::Model(const Model& other)
    : Node(other), modelType_(other.modelType_), fileName_(other.fileName_), fileNodes_(other.fileNodes_) {}

Model::~Model() = default;

std::unique_ptr<Model> Model::Get(Type modelType) {
    ModelRegistration* registration = ModelRegistration::Find(modelType);
    return registration ? registration->Construct() : nullptr;
}

std::unique_ptr<Model> Model::CloneModel() const {
    return std::unique_ptr<Model>(static_cast<Model*>(Clone().release()));
}

void Model::SetFileNodes(std::string_view fileName, const Array<Node*>& nodes) {
    fileName_ = fileName;
    fileNodes_.assign(nodes.begin(), nodes.end());
}

const Rig& Model::GetRig() {
    if (!rig_) {
        rig_ = std::make_unique<Rig>(*this);
    }
    return *rig_;
}

void Model::SetRootAnimator(std::unique_ptr<Animator> animator) {
    rootAnimator_ = std::move(animator);
}

void Model::Animate() {
    if (rootAnimator_) {
        rootAnimator_->Advance(TheTimeMgr->GetFloatDeltaTime());
        pose_ = rig_->GetRestPose();
        rootAnimator_->Apply(pose_);
        rig_->Show(pose_);
    }
}

std::unique_ptr<Node> Model::Replicate() const {
    return std::make_unique<Model>(*this);
}

void Model::Relink(const NodeMapping& mapping) {
    Node::Relink(mapping);
    // A node that was not copied is not in this model.
    for (Link<Node>& node : fileNodes_) {
        Node* copy = mapping(node);
        node = copy != node ? copy : nullptr;
    }
}

ModelRegistration::ModelRegistration(Type modelType, std::string_view name, std::string_view resourceName,
                                     Flags<ModelFlag> flags, Type controllerType)
    : modelType_(modelType), name_(name), resourceName_(resourceName), flags_(flags), controllerType_(controllerType) {
    GetRegistrations().Append(this);
}

ModelRegistration* ModelRegistration::Find(Type modelType) {
    return FindRegistration([=](const ModelRegistration& other) { return other.modelType_ == modelType; });
}

ModelRegistration* ModelRegistration::Find(std::string_view name) {
    ModelRegistration* named = FindRegistration(
        [=](const ModelRegistration& other) { return !other.flags_.Has(ModelFlag::kPrivate) && other.name_ == name; });
    return named ? named
                 : FindRegistration([=](const ModelRegistration& other) { return other.resourceName_ == name; });
}

void ModelRegistration::PrecacheAll() {
    for (ModelRegistration& registration : GetRegistrations()) {
        if (registration.flags_.Has(ModelFlag::kPrecache)) {
            registration.LoadPrototype();
        }
    }
}

std::unique_ptr<Model> ModelRegistration::Construct() {
    LoadPrototype();
    if (!loadError_.empty()) {
        ReportProblem("Cannot load the model " + std::exchange(loadError_, {}) + ".");
    }
    return prototype_ ? prototype_->CloneModel() : nullptr;
}

void ModelRegistration::LoadPrototype() {
    if (std::exchange(loadTried_, true)) {
        return;
    }
    prototype_ = LoadModel(resourceName_, loadError_);
    if (prototype_) {
        prototype_->modelType_ = modelType_;
    }
}

} // namespace C4
