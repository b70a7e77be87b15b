#include "rkCode/entity/navigation/rkNavMeshData.h"

#include "platform/engine/base/Bytes.h"
#include "rkCode/entity/navigation/rkNavMeshSpace.h"

#include <DetourNavMesh.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>

namespace C4 {

namespace {

/// In metres. A query walks over every place for a tile that its box covers, which must not be millions.
constexpr float kMinTileSide = 0.01f;

struct DetailTriangle {
    bool TouchesBoundary() const {
        return std::ranges::any_of(std::array{0, 1, 2}, [this](int edge) {
            return (dtGetDetailTriEdgeFlags(edgeFlags, edge) & DT_DETAIL_EDGE_BOUNDARY) != 0;
        });
    }

    std::array<uint8_t, 3> vertices; ///< The polygon's own, and after them those of its detail mesh.
    uint8_t edgeFlags;
};

/// The next `count` records, in place and in this machine's byte order, as Detour will use them.
template <class Record>
std::span<const Record> ReadRecords(ByteReader& reader, int count) {
    static_assert(sizeof(Record) % 4 == 0, "Detour pads each section to four bytes");
    const ByteSpan bytes = reader.ReadBytes(static_cast<uint32_t>(count) * sizeof(Record));
    return {reinterpret_cast<const Record*>(bytes.data()), bytes.size() / sizeof(Record)};
}

bool HasSoundCounts(const dtMeshHeader& header) {
    const std::array counts{header.vertCount, header.maxLinkCount, header.detailVertCount, header.detailTriCount,
                            header.bvNodeCount};
    return std::ranges::all_of(counts, [](int count) { return count >= 0; }) && header.polyCount < DT_EXT_LINK &&
           header.detailMeshCount == header.polyCount && header.maxLinkCount > 0;
}

bool HasSoundBounds(const dtMeshHeader& header) {
    const Point3D min = glm::make_vec3(header.bmin);
    const Point3D max = glm::make_vec3(header.bmax);
    return IsInNavMeshSpace(min) && IsInNavMeshSpace(max) && max.x - min.x >= kMinTileSide && max.y >= min.y &&
           max.z - min.z >= kMinTileSide;
}

std::string_view FindHeaderFault(const dtMeshHeader& header) {
    if (header.magic != DT_NAVMESH_MAGIC) {
        return "it is not a navigation mesh";
    }
    if (header.version != DT_NAVMESH_VERSION) {
        return "it is of another version";
    }
    if (header.x != 0 || header.y != 0) {
        return "it is one tile of a larger mesh";
    }
    if (header.offMeshConCount != 0) {
        return "it has off-mesh connections";
    }
    if (header.polyCount <= 0) {
        return "it has no polygons";
    }
    if (!HasSoundCounts(header)) {
        return "its counts do not agree";
    }
    return HasSoundBounds(header) ? "" : "its bounds are out of range";
}

/// The sections that follow the header, in the order of the file.
class Tile {
public:
    Tile(ByteReader& reader, const dtMeshHeader& header)
        : vertices_(ReadRecords<Point3D>(reader, header.vertCount)),
          polygons_(ReadRecords<dtPoly>(reader, header.polyCount)) {
        ReadRecords<dtLink>(reader, header.maxLinkCount); // Mere room, which Detour fills.
        details_ = ReadRecords<dtPolyDetail>(reader, header.detailMeshCount);
        detailVertices_ = ReadRecords<Point3D>(reader, header.detailVertCount);
        detailTriangles_ = ReadRecords<DetailTriangle>(reader, header.detailTriCount);
        tree_ = ReadRecords<dtBVNode>(reader, header.bvNodeCount);
    }

    std::string_view FindFault() const {
        if (!std::ranges::all_of(vertices_, IsInNavMeshSpace) ||
            !std::ranges::all_of(detailVertices_, IsInNavMeshSpace)) {
            return "a vertex is out of range";
        }
        for (size_t i = 0; i < polygons_.size(); ++i) {
            if (const std::string_view fault = FindPolygonFault(polygons_[i]); !fault.empty()) {
                return fault;
            }
            if (!IsSoundDetail(details_[i], polygons_[i])) {
                return "the detail of a polygon is broken";
            }
        }
        const bool soundTree = std::ranges::all_of(tree_, [this](const dtBVNode& node) { return IsSoundNode(node); });
        return soundTree ? "" : "its search tree is broken";
    }

private:
    std::string_view FindPolygonFault(const dtPoly& polygon) const {
        if (polygon.getType() != DT_POLYTYPE_GROUND) {
            return "it has off-mesh connections";
        }
        if (polygon.vertCount < 3 || polygon.vertCount > DT_VERTS_PER_POLYGON) {
            return "a polygon is broken";
        }
        // Neighbours count from 1, as 0 stands for none.
        const bool sound = std::ranges::max(std::span(polygon.verts, polygon.vertCount)) < vertices_.size() &&
                           std::ranges::max(std::span(polygon.neis, polygon.vertCount)) <= polygons_.size();
        return sound ? "" : "a polygon is broken";
    }

    bool IsSoundDetail(const dtPolyDetail& detail, const dtPoly& polygon) const {
        if (size_t{detail.vertBase} + detail.vertCount > detailVertices_.size() ||
            size_t{detail.triBase} + detail.triCount > detailTriangles_.size()) {
            return false;
        }
        const auto triangles = detailTriangles_.subspan(detail.triBase, detail.triCount);
        const auto hasVertices = [&](const DetailTriangle& triangle) {
            return std::ranges::max(triangle.vertices) < polygon.vertCount + detail.vertCount;
        };
        // Detour counts on a boundary when it looks for the point nearest to one outside.
        return std::ranges::all_of(triangles, hasVertices) &&
               std::ranges::any_of(triangles, &DetailTriangle::TouchesBoundary);
    }

    /// A leaf holds its polygon; any other node, negated, the number of nodes in its subtree.
    bool IsSoundNode(const dtBVNode& node) const {
        return node.i < std::ssize(polygons_) && node.i >= -std::ssize(tree_);
    }

    std::span<const Point3D> vertices_;
    std::span<const dtPoly> polygons_;
    std::span<const dtPolyDetail> details_;
    std::span<const Point3D> detailVertices_;
    std::span<const DetailTriangle> detailTriangles_;
    std::span<const dtBVNode> tree_;
};

} // namespace

std::string_view FindNavMeshDataFault(const ByteArray& data) {
    ByteReader reader(data);
    const auto header = ReadRecords<dtMeshHeader>(reader, 1);
    if (header.empty()) {
        return "it is cut short";
    }
    if (const std::string_view fault = FindHeaderFault(header.front()); !fault.empty()) {
        return fault;
    }
    const Tile tile(reader, header.front());
    if (!reader.Ok()) {
        return "it is cut short";
    }
    return reader.GetRemainingSize() == 0 ? tile.FindFault() : "it goes on past its end";
}

} // namespace C4
