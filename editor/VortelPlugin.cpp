// The world editor's plug-in for effect nodes.

#include "editor/EffectManipulator.h"
#include "editor/EffectPage.h"
#include "platform/worldeditor/Editor.h"

#include <new>

namespace C4 {
namespace {

class VortelPlugin final : public EditorPlugin {
public:
    std::string_view GetPluginName() const override { return kPluginName; }

    void Initialize(Editor& editor) override {
        EditorPlugin::Initialize(editor);
        editor.AddPage<EffectPage>(editor);
    }

private:
    ManipulatorConstructor manipulatorConstructor_{&EffectManipulator::Construct};
};

} // namespace
} // namespace C4

extern "C" [[gnu::visibility("default")]] C4::EditorPlugin* ConstructPlugin() {
    return new (std::nothrow) C4::VortelPlugin;
}
