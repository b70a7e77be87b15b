#pragma once

#include "rkCode/gui/element/rkGuiViewport.h"
#include "rkCode/gui/widget/rkWidget.h"

namespace C4 {

class CameraPathWorld;
class ComponentEntity;
class EntityDefinition;

/// Shows a world of its own, which moves only while it is drawn. The camera starts at the node "from" and looks at the
/// node "to", unless the world has it ride (see `CameraPathWorld`).
class ViewportWidget : public WidgetFor<GuiFrustumViewport> {
public:
    ViewportWidget(std::string_view worldName, int width, int height);
    ~ViewportWidget() override;

    /// Whether the world has loaded.
    bool Valid() const { return world_ != nullptr; }

    /// Makes an entity under the named node, on this machine only. Returns its script instance; null when an argument
    /// is, or the node or the model is missing.
    SquirrelObject AddEntity(std::string_view parentNodeName, const EntityDefinition* definition,
                             const Transform4D* transform);
    /// The entity goes before the next drawing.
    void RemoveEntity(ComponentEntity* entity);

    /// Also stops every sound, not only its world's.
    void Hide() override;
    void SetSize(int width, int height) override;

private:
    Node* FindNode(std::string_view name) const;
    void SetUpCamera();
    void RenderProc();

    std::unique_ptr<CameraPathWorld> world_;
};

} // namespace C4
