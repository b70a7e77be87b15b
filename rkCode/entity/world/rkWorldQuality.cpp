#include "rkCode/entity/world/rkWorldQuality.h"

#include "platform/engine/base/variable/Variable.h"
#include "platform/engine/scene/geometry/Geometry.h"
#include "platform/engine/scene/node/Light.h"
#include "platform/engine/scene/node/Portal.h"
#include "platform/engine/scene/node/Zone.h"
#include "rkCode/core/rkGameSettings.h"
#include "rkCode/entity/world/rkPhysicsManager.h"

namespace C4 {

namespace {

/// Makes up for the light that is lost when the lights are switched off.
constexpr float kAmbientBoost = 1.5f;

/// Returns the light that shines from now on: a depth light cannot do without shadows, and is replaced.
Light& RemoveShadows(Light& light) {
    if (light.GetSubtype() != Light::kDepth) {
        light.SetLightFlags(light.GetLightFlags() | LightFlag::kShadowInhibit);
        return light;
    }
    Light& plain = *light.GetSuperNode()->AppendSubnode(std::make_unique<InfiniteLight>(light.GetLightColor()));
    plain.SetLightFlags(light.GetLightFlags());
    plain.SetNodeTransform(light.GetNodeTransform());
    plain.Preprocess();
    light.Destroy();
    return plain;
}

void RemoveReflections(Node& water) {
    for (Node& node : water.Subtree()) {
        if (node.Is<Portal>() && node.GetSubtype() == Portal::kRemote) {
            node.Disable();
        }
        auto* surface = node.As<Geometry>();
        if (surface && node.GetController() && node.GetController()->GetControllerType() == kControllerFluid) {
            for (Material& material : surface->GetMaterials()) {
                std::erase(material.attributes, kAttributeRefraction);
                std::erase(material.attributes, kAttributeReflection);
            }
        }
    }
}

void Apply(const WorldQuality& quality, Node& node) {
    if (auto* light = node.As<Light>()) {
        Light& kept = quality.shadows ? *light : RemoveShadows(*light);
        if (!quality.dynamicLighting) {
            kept.Disable();
        }
    } else if (auto* zone = node.As<Zone>()) {
        if (!quality.dynamicLighting && !zone->GetZoneFlags().Has(ZoneFlag::kFixedAmbient)) {
            zone->SetAmbientColor(zone->GetAmbientColor() * kAmbientBoost);
        }
    } else if (!quality.waterReflection && node.GetNodeName() == "Water" && !IsScenery(node)) {
        RemoveReflections(node);
    }
}

} // namespace

WorldQuality WorldQuality::FromSettings() {
    const GameSettings& settings = *TheGameSettings;
    return {settings.IsOn(GameVariable::kDynamicLightning), settings.IsOn(GameVariable::kRenderShadows),
            settings.IsOn(GameVariable::kWaterReflection)};
}

void WorldQuality::ApplyTo(Node& root) const {
    // Links, because a light that is replaced takes its subnodes with it.
    Array<Link<Node>> nodes;
    for (Node& node : root.Subtree()) {
        nodes.emplace_back(&node);
    }
    for (const Link<Node>& node : nodes) {
        if (node) {
            Apply(*this, *node);
        }
    }
}

} // namespace C4
