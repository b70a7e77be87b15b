#include "platform/physics/CapsuleController.h"

#include "platform/physics/PhysicsSystem.h"

#include <cmath>

namespace C4::physics {

namespace {

constexpr Vector kUp(0, 0, 1);
constexpr double kMinDistance = 1e-6; // Shorter moves are not made.
constexpr int kMaxSlides = 4;
constexpr int kMaxRecoveries = 4;

Vector Horizontal(const Vector& v) {
    return {v.x, v.y, 0};
}

/// The part of a motion that runs along a plane.
Vector Along(const Vector& motion, const Vector& normal) {
    return motion - normal * glm::dot(motion, normal);
}

/// The capsule with its skin, which is what touches the scene.
Capsule Skin(const CapsuleDescription& description, const Vector& center) {
    return {center, description.radius + description.skinWidth, description.height / 2};
}

/// One move of a capsule. It is a value, so that a step can be tried on a copy and thrown away.
class Stride {
public:
    Stride(const Scene& scene, const CapsuleDescription& description, const Vector& start)
        : scene_(&scene), description_(&description), position_(start),
          foot_(start.z - description.height / 2 - description.radius - description.skinWidth) {}

    const Vector& GetPosition() const { return position_; }
    Flags<Collision> GetCollisions() const { return collisions_; }

    void Make(const Vector& displacement) {
        if (displacement.z > 0) {
            Rise(displacement.z);
            Walk(Horizontal(displacement));
            return;
        }
        const Stride before = *this;
        const double level = position_.z + displacement.z;
        Walk(Horizontal(displacement));
        if (collisions_.Has(Collision::kSides)) {
            TryStep(before, Horizontal(displacement), level);
        }
        Sink(position_.z - level);
    }

private:
    /// Goes as far as the first contact and leaves the rest of the way in `motion`.
    std::optional<Contact> Advance(Vector& motion) {
        if (glm::length(motion) < kMinDistance) {
            return std::nullopt;
        }
        const auto contact = scene_->Sweep(Skin(*description_, position_), motion, description_->blockedBy);
        const Vector made = contact ? motion * contact->fraction : motion;
        position_ += made;
        motion -= made;
        return contact;
    }

    /// Moves on after each contact in the direction that `deflect` gives, but never against the first direction,
    /// which would make the capsule tremble in a corner.
    template <typename Deflect>
    void Slide(Vector motion, Deflect deflect) {
        const Vector wanted = motion;
        for (int slide = 0; slide < kMaxSlides && glm::dot(motion, wanted) > 0; ++slide) {
            const auto contact = Advance(motion);
            if (!contact) {
                return;
            }
            motion = deflect(motion, *contact);
        }
    }

    void Rise(double height) {
        Slide(kUp * height, [&](const Vector& rest, const Contact& contact) {
            const bool ceiling = IsLevel(-contact.normal);
            collisions_.Set(ceiling ? Collision::kAbove : Collision::kSides);
            return ceiling ? Vector(0) : Along(rest, contact.normal);
        });
    }

    /// A ramp is no collision: it lifts the capsule and takes none of its speed.
    void Walk(const Vector& motion) {
        Slide(motion, [&](const Vector& rest, const Contact& contact) {
            if (IsLevel(contact.normal) && Supports(contact)) {
                return rest - kUp * (glm::dot(rest, contact.normal) / contact.normal.z);
            }
            if (IsLevel(-contact.normal)) {
                collisions_.Set(Collision::kAbove);
                return Along(rest, contact.normal);
            }
            collisions_.Set(Collision::kSides);
            return Along(Horizontal(rest), glm::normalize(Horizontal(contact.normal)));
        });
    }

    void Sink(double depth) {
        std::optional<Vector> steepSide;
        Slide(-kUp * depth, [&](const Vector& rest, const Contact& contact) {
            // Two steep sides that face each other hold the capsule as well as a floor does.
            const bool wedged = steepSide && glm::dot(Horizontal(*steepSide), Horizontal(contact.normal)) < 0;
            if (wedged || Supports(contact)) {
                collisions_.Set(Collision::kBelow);
                return Vector(0);
            }
            steepSide = contact.normal;
            collisions_.Set(Collision::kSides);
            return Along(rest, contact.normal);
        });
    }

    /// Walks the same way again a step higher, and takes that walk if it gets further and ends on something firm.
    void TryStep(Stride step, const Vector& motion, double level) {
        Vector up = kUp * double{description_->stepOffset};
        step.Advance(up);
        step.Walk(motion);
        if (glm::dot(step.position_ - position_, glm::normalize(motion)) < kMinStepGain) {
            return;
        }
        Vector down = kUp * (level - step.position_.z);
        if (const auto landing = step.Advance(down); !landing || Supports(*landing)) {
            *this = step;
            if (landing) {
                collisions_.Set(Collision::kBelow);
            }
        }
    }

    bool IsLevel(const Vector& normal) const { return normal.z >= description_->slopeLimit - kMinDistance; }

    /// Whether the capsule may stand on a contact. On an edge the contact's normal is that of the capsule's own round
    /// end, so what counts there is the surface behind the edge, and that it is no more than a step up.
    bool Supports(const Contact& contact) const {
        const bool withinStep = contact.point.z - foot_ <= description_->stepOffset + kProbeRadius;
        if (withinStep && IsLevel(contact.normal)) {
            return true;
        }
        const auto surface = ProbeSurfaceBehind(contact);
        return surface && IsLevel(*surface) && (withinStep || glm::dot(*surface, contact.normal) > kSameDirection);
    }

    /// The normal of what a small ball, dropped just beyond the contact, lands on.
    std::optional<Vector> ProbeSurfaceBehind(const Contact& contact) const {
        const Vector start = contact.point - Horizontal(contact.normal) * kProbeReach + kUp * kProbeDrop;
        const auto landing = scene_->Sweep({start, kProbeRadius, 0}, kUp * (-2 * kProbeDrop), description_->blockedBy);
        return landing && landing->fraction > 0 ? std::optional(landing->normal) : std::nullopt;
    }

    static constexpr double kMinStepGain = 1e-4;
    static constexpr double kProbeRadius = 0.001;
    static constexpr double kProbeReach = 0.01;
    static constexpr double kProbeDrop = 0.05;
    static constexpr double kSameDirection = 0.999;

    const Scene* scene_;
    const CapsuleDescription* description_;
    Vector position_;
    double foot_; ///< The height of the ground that the capsule stood on, or would have, when the move began.
    Flags<Collision> collisions_;
};

} // namespace

CapsuleController::CapsuleController(Scene& scene, const CapsuleDescription& description)
    : description_(description), scene_(&scene), position_(description.position) {
    Recover();
}

Flags<Collision> CapsuleController::Move(const Vector3D& displacement) {
    if (!scene_) {
        return {};
    }
    if (!std::isfinite(glm::length(displacement))) {
        scene_->GetSystem().ReportError("A capsule was told to move by a distance that is not finite.");
        return {};
    }
    Stride stride(*scene_, description_, position_);
    stride.Make(displacement);
    position_ = stride.GetPosition();
    return stride.GetCollisions();
}

void CapsuleController::Recover() {
    for (int push = 0; scene_ && push < kMaxRecoveries; ++push) {
        const auto way = scene_->FindWayOut(Skin(description_, position_), description_.blockedBy);
        if (!way) {
            return;
        }
        position_ += *way;
    }
}

CapsuleController* ControllerManager::CreateController(Scene& scene, const CapsuleDescription& description) {
    const float sum = glm::length(description.position) + description.radius + description.height;
    if (!std::isfinite(sum) || description.radius <= 0 || description.height < 0) {
        scene.GetSystem().ReportError(
            "A capsule needs a finite position, a radius above 0 and a height of at least 0.");
        return nullptr;
    }
    return controllers_.emplace_back(std::make_unique<CapsuleController>(scene, description)).get();
}

void ControllerManager::ReleaseController(CapsuleController* controller) {
    std::erase_if(controllers_, [&](const auto& owned) { return owned.get() == controller; });
}

void ControllerManager::UpdateControllers() {
    for (const auto& controller : controllers_) {
        controller->Recover();
    }
}

} // namespace C4::physics
