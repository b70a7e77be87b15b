#pragma once

#include "platform/engine/scene/node/Marker.h"
#include "rkCode/entity/rkComponent.h"

namespace C4 {

/// Carries its entity's model along a path of the world. Every machine does that by itself; nothing is sent.
class PathMoverComponent : public Component {
public:
    static constexpr ComponentType kType = ComponentType::kPath;

    explicit PathMoverComponent(ComponentEntity* owner = nullptr);

    /// Takes the last path marker that has the name; without one, the present path stays. The times are in
    /// milliseconds, and the clock is not reset.
    void FollowPath(std::string_view markerName, uint32_t delay, uint32_t duration);
    /// Starts the same path again.
    void ResetPath() { progress_ = {}; }

    std::unique_ptr<Component> Clone(ComponentEntity& owner) const override;
    void Move() override;
    bool IgnoresRemove() const override { return true; }

private:
    struct Progress {
        uint32_t elapsed = 0;
        // Which events have fired.
        bool started = false;
        bool begun = false;
        bool ended = false;
    };

    void PlaceModel(float t) const;

    Progress progress_;
    uint32_t delay_ = 0;
    uint32_t duration_ = 0;
    Link<PathMarker> path_;
    Link<PathMarker> view_; ///< The path of the point that the model faces; without it, the model faces ahead.
    ScriptCallback startEvent_;
    ScriptCallback beginEvent_;
    ScriptCallback endEvent_;
};

void RegisterPathMoverScriptClass();

} // namespace C4
