#pragma once

#include "engine/scene/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Torvane::Engine {

class GameObject;
class TriggerVolume;

// The trigger volumes of a scene. Each physics step finds the overlapping pairs through a uniform
// grid (square cells four times the size of an average volume, over the two axes the volumes
// spread along most, kept as one flat array of cell spans) and raises one enter-contact for each
// pair that overlaps now and did not in the previous step. A volume never touches its own object
// or the objects above or below it.
class TriggerWorld {
public:
    TriggerWorld() = default;
    ~TriggerWorld();
    TriggerWorld(const TriggerWorld&) = delete;
    TriggerWorld& operator=(const TriggerWorld&) = delete;

    void Add(TriggerVolume& volume);
    void Remove(TriggerVolume& volume);

    void Step();

    std::size_t VolumeCount() const { return _volumes.size() - _removedCount; }
    // Pairs that overlapped in the last step.
    std::size_t OverlapCount() const { return _overlaps.size(); }

private:
    // What the pair search reads of a volume, packed into half a cache line: its bounds and the
    // grid cell of their lowest corner.
    struct Extent {
        Vector3 min;
        std::int32_t firstCell;
        Vector3 max;
        std::int32_t secondCell;
    };
    // The rest of a volume, read only for the pairs whose bounds overlap. Proxies keep the order
    // of their members, which is the order of their ids.
    struct Proxy {
        Vector3 center;
        float radius;
        // Its place among the members.
        std::uint32_t member;
        bool sphere;
        bool oversized;
        // Only an object below another can be of the same family as a volume it meets.
        bool hasParent;
        // A contact goes to the objects' components only where one of them hears it.
        bool heard;
    };
    // The cell of a volume's highest corner, read only while the grid is built.
    struct CellCorner {
        std::int32_t first;
        std::int32_t second;
    };
    struct Pair {
        std::uint64_t key;
        std::uint32_t first;
        std::uint32_t second;
    };

    void CloseRemovedGaps();
    void CollectProxies();
    void BuildGrid();
    void FindOverlaps();
    // The pairs of one cell (at column a, row b) whose volumes' span is [begin, end) of the cell order.
    void FindOverlapsInCell(std::uint32_t a, std::uint32_t b, std::uint32_t begin, std::uint32_t end);
    void TestPair(std::uint32_t first, std::uint32_t second);
    void SortPairs();
    void RaiseNewContacts();

    // A volume with its object and the id it joined under, kept here rather than on the volume,
    // whose first cache line holds only what the step reads of it.
    struct Member {
        TriggerVolume* volume;
        GameObject* object;
        std::uint32_t id;
    };
    // In the order they joined, which is the order of their ids; a removed volume leaves a gap
    // (null) until the next step closes it.
    std::vector<Member> _volumes;
    const Member& MemberOf(const Proxy& proxy) const { return _volumes[proxy.member]; }
    std::size_t _removedCount = 0;
    std::size_t _firstGap = 0;
    std::uint32_t _nextId = 1;
    // Pair keys (smaller id in the high half) of the last step, sorted.
    std::vector<std::uint64_t> _overlaps;

    // Working space of a step, kept to spare allocations.
    float _inverseCellSize = 1;
    Vector3 _meanCenter;
    float Vector3::*_firstAxis = &Vector3::x;
    float Vector3::*_secondAxis = &Vector3::z;
    // The live volumes of the step, one index into all three.
    std::vector<Extent> _extents;
    std::vector<Proxy> _proxies;
    std::vector<CellCorner> _lastCells;
    std::int32_t _gridWidth = 0;
    // A cell (counted row by row) that a volume covers.
    struct CellEntry {
        std::uint32_t cell;
        std::uint32_t proxy;
    };
    std::vector<CellEntry> _entries;
    // The volumes by cell: each cell's volumes are one span, the only place its pairs are looked
    // for. A cell's span runs from its start to the next cell's.
    std::vector<std::uint32_t> _cellProxies;
    std::vector<std::uint32_t> _cellStarts;
    // One bit a cell, set where two volumes or more meet: the only cells with pairs to look at,
    // visited in cell order so that their spans are read front to back.
    std::vector<std::uint64_t> _crowdedCells;
    std::vector<std::uint32_t> _oversized;
    std::vector<Pair> _pairs;
    // Working space of the sort of the pairs: where each volume's pairs begin, and the sorted copy.
    std::vector<std::uint32_t> _pairStarts;
    std::vector<Pair> _sortedPairs;
    std::vector<std::uint64_t> _currentOverlaps;
    struct Contact {
        std::shared_ptr<GameObject> first;
        std::shared_ptr<GameObject> second;
        TriggerVolume* firstVolume;
        TriggerVolume* secondVolume;
    };
    std::vector<Contact> _contacts;
};

}  // namespace Torvane::Engine
