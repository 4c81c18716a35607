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
// along most) and raises one enter-contact for each pair that overlaps now and did not in the
// previous step. A volume never touches its own object or the objects above or below it.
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
        // The lowest cell the bounds cover along each grid axis.
        std::int64_t firstCell;
        std::int64_t secondCell;
        bool sphere;
        std::uint32_t id;
        TriggerVolume* volume;
        GameObject* object;
    };
    struct CellEntry {
        std::uint64_t cell;
        std::uint32_t proxy;
        std::uint32_t bucket;
    };
    struct Pair {
        std::uint64_t key;
        std::uint32_t first;
        std::uint32_t second;
    };

    void CollectProxies();
    void FindOverlaps();
    void TestPair(std::uint32_t first, std::uint32_t second);
    void RaiseNewContacts();

    std::vector<TriggerVolume*> _volumes;
    std::uint32_t _nextId = 1;
    // Pair keys (smaller id in the high half) of the last step, sorted.
    std::vector<std::uint64_t> _overlaps;

    // Working space of a step, kept to spare allocations.
    float _inverseCellSize = 1;
    float Vector3::*_firstAxis = &Vector3::x;
    float Vector3::*_secondAxis = &Vector3::z;
    std::vector<Proxy> _proxies;
    std::vector<CellEntry> _entries;
    std::vector<CellEntry> _bucketed;
    std::vector<std::uint32_t> _bucketStarts;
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
