#pragma once

#include "platform/engine/base/Types.h"

#include <array>

namespace C4 {

enum class NavMeshFlag : uint32_t {
    kSave = 1,      ///< A build writes its result to the home folder.
    kGenerate = 2,  ///< A world without a saved mesh builds one when it loads.
    kDraw = 4,      ///< The mesh is drawn.
    kDrawPaths = 8, ///< The last path of every navigation object in use is drawn.
};

/// How a navigation mesh is built, in metres unless said otherwise. Heights are along the world's -y.
struct NavMeshConfig {
    static constexpr uint32_t kSettingCount = 10;

    /// The settings by number, in the order below. Any other number reads as 0, and is not written.
    float GetSetting(uint32_t index) const;
    void SetSetting(uint32_t index, float value);

    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    float agentHeight = 2.0f;
    float agentRadius = 0.6f;
    float agentMaxClimb = 0.9f;
    float agentMaxSlope = 45.0f;    ///< Degrees.
    float minRegionSize = 50.0f;    ///< The side of a square, in cells.
    float mergedRegionSize = 20.0f; ///< Likewise.
    float maxEdgeLength = 12.0f;
    float maxEdgeError = 1.3f; ///< Cells.
    Flags<NavMeshFlag> flags;
};

/// A line of the form in which people see the settings, in the configuration window and in the world editor alike.
struct NavMeshRow {
    enum class Kind { kHeading, kFloat, kInteger };

    static constexpr size_t kMaxTextLength = 255;

    /// These two are not for headings.
    String Show(const NavMeshConfig& config) const;
    void Enter(std::string_view text, NavMeshConfig& config) const;

    Kind kind;
    std::string_view title;
    uint32_t setting = 0;
};

inline constexpr auto kNavMeshRows = std::to_array<NavMeshRow>({
    {NavMeshRow::Kind::kHeading, "Rasterization"},
    {NavMeshRow::Kind::kFloat, "Cell Size", 0},
    {NavMeshRow::Kind::kFloat, "Cell Height", 1},
    {NavMeshRow::Kind::kHeading, "Agent"},
    {NavMeshRow::Kind::kFloat, "Height", 2},
    {NavMeshRow::Kind::kFloat, "Radius", 3},
    {NavMeshRow::Kind::kFloat, "Max Climb", 4},
    {NavMeshRow::Kind::kFloat, "Max Slope", 5},
    {NavMeshRow::Kind::kHeading, "Region"},
    {NavMeshRow::Kind::kInteger, "Min Region Size", 6},
    {NavMeshRow::Kind::kInteger, "Merged Region Size", 7},
    {NavMeshRow::Kind::kHeading, "Polygonization"},
    {NavMeshRow::Kind::kInteger, "Max Edge Length", 8},
    {NavMeshRow::Kind::kFloat, "May Edge Error", 9},
});

/// Rounds towards zero, and holds the result within 32 bits.
int32_t TruncateSetting(double value);

} // namespace C4
