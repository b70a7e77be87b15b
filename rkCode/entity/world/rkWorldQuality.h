#pragma once

namespace C4 {

class Node;

/// The graphics settings that are met by changing a world as it is loaded.
struct WorldQuality {
    /// As the game's variables are now.
    static WorldQuality FromSettings();

    /// Takes out of a world's tree what is switched off. This may replace lights.
    void ApplyTo(Node& root) const;

    bool dynamicLighting;
    bool shadows;
    bool waterReflection;
};

} // namespace C4
