#pragma once

#include <string_view>

namespace C4 {

class Editor;

/// What a plug-in library gives the world editor, which owns it.
class EditorPlugin {
public:
    EditorPlugin() = default;
    EditorPlugin(const EditorPlugin&) = delete;
    EditorPlugin& operator=(const EditorPlugin&) = delete;
    virtual ~EditorPlugin() = default;

    /// Once a frame.
    virtual void PluginTask() {}
    virtual std::string_view GetPluginName() const = 0;
    /// Once, before the world's nodes get their manipulators: the place to add pages. An override calls this first.
    virtual void Initialize(Editor& editor);
};

/// The type of a plug-in's one exported function, `ConstructPlugin`. Null means failure.
using PluginConstructor = EditorPlugin* (*)();

} // namespace C4
