#pragma once

#include "platform/engine/base/Singleton.h"
#include "platform/engine/interface/MenuBar.h"

namespace C4 {

class EditableTextElement;
class NavMesh;
struct NavMeshRow;

/// The tool "NavMesh Configuration": the settings of the mesh that was initialised last, and a button that rebuilds
/// it. It puts itself into the engine's interface, closed, and into the Tools menu.
class NavMeshWindow : public Window, public Singleton<NavMeshWindow> {
public:
    NavMeshWindow();

    NavMesh* GetNavMesh() const;
    /// Without a mesh the form is disabled.
    void SetNavMesh(NavMesh* mesh);

    bool HandleKeyboardEvent(const KeyboardEvent& event) override;

private:
    struct Field {
        const NavMeshRow& row;
        EditableTextElement& box;
    };

    void AddRow(const NavMeshRow& row, Point2D position);
    void Rebuild();

    Element& form_;
    Array<Field> fields_;
    MenuItem menuItem_;
    Link<NavMesh> mesh_;
};

extern NavMeshWindow* TheNavMeshWindow;

} // namespace C4
