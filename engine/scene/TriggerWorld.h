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
// grid (square cells twice the size of an average volume, over the two axes the volumes spread
// along most, kept as one flat array of cell spans) and raises one enter-contact for each pair that overlaps now and
// did not in the previous step. A volume never touches its own object or the objects above or below it.
class TriggerWorld {
public:
    TriggerWorld() = default;
    ~TriggerWorld();
    TriggerWorld(const TriggerWorld&) = delete;
    TriggerWorld& operator=(const TriggerWorld&) = delete;

    void Add(TriggerVolume& volume);
    void Remove(TriggerVolume& volume);

    void Step();

    std::size_t VolumeCount() const { return _volumes.size(); }
    // Pairs that overlapped in the last step.
    std::size_t OverlapCount() const { return _overlaps.size(); }

private:
    struct Proxy {
        Vector3 min;
        Vector3 max;
        Vector3 center;
        float radius;
        // The cells the bounds cover along each grid axis, counted from the grid's corner.
        std::int32_t firstCell;
        std::int32_t secondCell;
        std::int32_t lastFirstCell;
        std::int32_t lastSecondCell;
        bool sphere;
        bool oversized;
        std::uint32_t id;
        TriggerVolume* volume;
        GameObject* object;
    };
    struct Pair {
        std::uint64_t key;
        std::uint32_t first;
        std::uint32_t second;
    };

    void CollectProxies();
    void BuildGrid();
    void FindOverlaps();
    void TestPair(std::uint32_t first, std::uint32_t second);
    void RaiseNewContacts();

    std::vector<TriggerVolume*> _volumes;
    std::uint32_t _nextId = 1;
    // Pair keys (smaller id in the high half) of the last step, sorted.
    std::vector<std::uint64_t> _overlaps;

    // Working space of a step, kept to spare allocations.
    float _inverseCellSize = 1;
    Vector3 _meanCenter;
    float Vector3::*_firstAxis = &Vector3::x;
    float Vector3::*_secondAxis = &Vector3::z;
    std::vector<Proxy> _proxies;
    std::int32_t _gridWidth = 0;
    // A cell (counted row by row) that a volume covers.
    struct CellEntry {
        std::uint32_t cell;
        std::uint32_t proxy;
    };
    std::vector<CellEntry> _entries;
    // The same entries by cell: each cell's volumes are one span, the only place its pairs are
    // looked for.
    std::vector<CellEntry> _cellEntries;
    // Where each cell's span begins while they are sorted, and ends after.
    std::vector<std::uint32_t> _cellStarts;
    std::vector<std::uint32_t> _oversized;
    std::vector<Pair> _pairs;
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
