#include "engine/scene/TriggerWorld.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TriggerVolume.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

namespace Torvane::Engine {
namespace {

// A volume spanning more cells than this is tested against every other one instead.
constexpr std::int64_t kMaxCellsPerVolume = 32;
constexpr std::int64_t kCellLimit = std::int64_t{1} << 30;

// Cells far out are folded onto the edge of the grid: they still pair up, only more often.
std::int64_t CellIndex(float coordinate, float inverseCellSize) {
    // Rounded down by hand: std::floor is a library call where the processor has no instruction
    // for it, and this runs four times a volume a step.
    const float scaled = std::clamp(coordinate * inverseCellSize, -1e9f, 1e9f);
    auto cell = static_cast<std::int64_t>(scaled);
    if (static_cast<float>(cell) > scaled) {
        --cell;
    }
    return std::clamp(cell, -kCellLimit, kCellLimit - 1);
}

std::uint64_t PackCell(std::int64_t first, std::int64_t second) {
    return (static_cast<std::uint64_t>(first + kCellLimit) << 32) | static_cast<std::uint64_t>(second + kCellLimit);
}

bool BoundsOverlap(Vector3 minA, Vector3 maxA, Vector3 minB, Vector3 maxB) {
    return minA.x <= maxB.x && minB.x <= maxA.x && minA.y <= maxB.y && minB.y <= maxA.y && minA.z <= maxB.z &&
           minB.z <= maxA.z;
}

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

TriggerWorld::~TriggerWorld() {
    for (auto* volume : _volumes) {
        volume->_world = nullptr;
    }
}

void TriggerWorld::Add(TriggerVolume& volume) {
    if (volume._world == this) {
        return;
    }
    volume._world = this;
    volume._id = _nextId++;
    volume._index = _volumes.size();
    _volumes.push_back(&volume);
}

void TriggerWorld::Remove(TriggerVolume& volume) {
    if (volume._world != this) {
        return;
    }
    // Its pairs drop out of the overlap set at the next step, which no longer sees it.
    TriggerVolume* last = _volumes.back();
    _volumes[volume._index] = last;
    last->_index = volume._index;
    _volumes.pop_back();
    volume._world = nullptr;
}

void TriggerWorld::Step() {
    CollectProxies();
    FindOverlaps();
    RaiseNewContacts();
}

void TriggerWorld::CollectProxies() {
    _proxies.clear();
    double extentSum = 0;
    Vector3 centerSum;
    Vector3 centerSquareSum;
    for (auto* volume : _volumes) {
        if (!volume->IsLive()) {
            continue;
        }
        Proxy proxy{};
        proxy.center = volume->WorldCenter();
        proxy.sphere = volume->shape == TriggerVolume::Shape::Sphere;
        Vector3 halfExtents;
        if (proxy.sphere) {
            proxy.radius = volume->WorldRadius();
            halfExtents = {proxy.radius, proxy.radius, proxy.radius};
        } else {
            halfExtents = volume->WorldHalfExtents();
        }
        proxy.min = proxy.center - halfExtents;
        proxy.max = proxy.center + halfExtents;
        if (!IsFinite(proxy.min) || !IsFinite(proxy.max)) {
            continue;  // a volume thrown to infinity overlaps nothing
        }
        proxy.id = volume->_id;
        proxy.volume = volume;
        proxy.object = &volume->GetGameObject();
        extentSum += 2.0 * halfExtents.MaxComponent();
        centerSum += proxy.center;
        centerSquareSum += Vector3::Scale(proxy.center, proxy.center);
        _proxies.push_back(proxy);
    }
    const double count = std::max<double>(1.0, static_cast<double>(_proxies.size()));
    _inverseCellSize = static_cast<float>(1.0 / std::max(extentSum / count * 2.0, 1e-3));

    // Scenes are mostly flat (a lane, a canvas): the grid spans the two axes along which the
    // volumes spread the most, and the third is left to the bounds test.
    const Vector3 mean = centerSum / static_cast<float>(count);
    const Vector3 spread = centerSquareSum / static_cast<float>(count) - Vector3::Scale(mean, mean);
    if (spread.x <= spread.y && spread.x <= spread.z) {
        _firstAxis = &Vector3::y;
        _secondAxis = &Vector3::z;
    } else if (spread.y <= spread.z) {
        _firstAxis = &Vector3::x;
        _secondAxis = &Vector3::z;
    } else {
        _firstAxis = &Vector3::x;
        _secondAxis = &Vector3::y;
    }
}

void TriggerWorld::FindOverlaps() {
    _pairs.clear();
    _entries.clear();
    _oversized.clear();
    for (std::uint32_t i = 0; i < _proxies.size(); ++i) {
        Proxy& proxy = _proxies[i];
        const std::int64_t a0 = CellIndex(proxy.min.*_firstAxis, _inverseCellSize);
        const std::int64_t a1 = CellIndex(proxy.max.*_firstAxis, _inverseCellSize);
        const std::int64_t b0 = CellIndex(proxy.min.*_secondAxis, _inverseCellSize);
        const std::int64_t b1 = CellIndex(proxy.max.*_secondAxis, _inverseCellSize);
        proxy.firstCell = a0;
        proxy.secondCell = b0;
        if ((a1 - a0 + 1) * (b1 - b0 + 1) > kMaxCellsPerVolume) {
            _oversized.push_back(i);
            continue;
        }
        for (auto a = a0; a <= a1; ++a) {
            for (auto b = b0; b <= b1; ++b) {
                _entries.push_back({PackCell(a, b), i, 0});
            }
        }
    }

    // Group the entries by cell with a counting sort on a hash of the cell: linear, where a
    // comparison sort would not be. A bucket may hold several cells; only equal cells pair up.
    const std::size_t bucketCount = std::bit_ceil(std::max<std::size_t>(_entries.size(), 16));
    const int shift = 64 - std::countr_zero(bucketCount);
    auto bucketOf = [shift](std::uint64_t cell) {
        return static_cast<std::uint32_t>((cell * 0x9E3779B97F4A7C15ull) >> shift);
    };
    _bucketStarts.assign(bucketCount + 1, 0);
    for (auto& entry : _entries) {
        entry.bucket = bucketOf(entry.cell);
        ++_bucketStarts[entry.bucket + 1];
    }
    for (std::size_t b = 0; b < bucketCount; ++b) {
        _bucketStarts[b + 1] += _bucketStarts[b];
    }
    _bucketed.resize(_entries.size());
    for (const auto& entry : _entries) {
        _bucketed[_bucketStarts[entry.bucket]++] = entry;
    }

    for (std::size_t begin = 0; begin < _bucketed.size();) {
        std::size_t end = begin + 1;
        while (end < _bucketed.size() && _bucketed[end].bucket == _bucketed[begin].bucket) {
            ++end;
        }
        for (std::size_t i = begin; i + 1 < end; ++i) {
            for (std::size_t j = i + 1; j < end; ++j) {
                const CellEntry& a = _bucketed[i];
                const CellEntry& c = _bucketed[j];
                if (a.cell != c.cell) {
                    continue;
                }
                const Proxy& first = _proxies[a.proxy];
                const Proxy& second = _proxies[c.proxy];
                if (!BoundsOverlap(first.min, first.max, second.min, second.max)) {
                    continue;
                }
                // Two volumes share every cell their overlap covers; the pair counts in one: the
                // cell of the overlap's lowest corner.
                if (PackCell(std::max(first.firstCell, second.firstCell),
                             std::max(first.secondCell, second.secondCell)) != a.cell) {
                    continue;
                }
                TestPair(a.proxy, c.proxy);
            }
        }
        begin = end;
    }
    for (std::size_t k = 0; k < _oversized.size(); ++k) {
        const std::uint32_t big = _oversized[k];
        for (std::uint32_t other = 0; other < _proxies.size(); ++other) {
            // Two oversized volumes meet once, from the earlier one.
            const bool otherOversized = std::binary_search(_oversized.begin(), _oversized.end(), other);
            if (other == big || (otherOversized && other < big)) {
                continue;
            }
            const Proxy& first = _proxies[big];
            const Proxy& second = _proxies[other];
            if (BoundsOverlap(first.min, first.max, second.min, second.max)) {
                TestPair(big, other);
            }
        }
    }
    std::sort(_pairs.begin(), _pairs.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
}

void TriggerWorld::TestPair(std::uint32_t first, std::uint32_t second) {
    const Proxy& a = _proxies[first];
    const Proxy& b = _proxies[second];
    bool overlap;
    if (a.sphere && b.sphere) {
        const float reach = a.radius + b.radius;
        overlap = (a.center - b.center).SqrMagnitude() <= reach * reach;
    } else if (a.sphere || b.sphere) {
        const Proxy& ball = a.sphere ? a : b;
        const Proxy& box = a.sphere ? b : a;
        const Vector3 closest = Vector3::Min(Vector3::Max(ball.center, box.min), box.max);
        overlap = (closest - ball.center).SqrMagnitude() <= ball.radius * ball.radius;
    } else {
        overlap = true;  // two boxes: their bounds are the boxes
    }
    if (!overlap || a.object == b.object || a.object->IsDescendantOf(*b.object) ||
        b.object->IsDescendantOf(*a.object)) {
        return;
    }
    const bool ordered = a.id < b.id;
    const std::uint32_t low = ordered ? first : second;
    const std::uint32_t high = ordered ? second : first;
    const std::uint64_t key = (std::uint64_t{_proxies[low].id} << 32) | _proxies[high].id;
    _pairs.push_back({key, low, high});
}

void TriggerWorld::RaiseNewContacts() {
    _currentOverlaps.clear();
    auto previous = _overlaps.begin();
    for (const auto& pair : _pairs) {
        _currentOverlaps.push_back(pair.key);
        previous = std::lower_bound(previous, _overlaps.end(), pair.key);
        if (previous != _overlaps.end() && *previous == pair.key) {
            continue;
        }
        const Proxy& a = _proxies[pair.first];
        const Proxy& b = _proxies[pair.second];
        _contacts.push_back({a.object->shared_from_this(), b.object->shared_from_this(), a.volume, b.volume});
    }
    _overlaps.swap(_currentOverlaps);

    // Handlers may destroy objects or switch volumes off: a contact whose volumes are no longer
    // live when its turn comes is dropped. Once a contact has begun, both sides hear of it, so a
    // bullet that removes itself on a hit still reaches the barrel it hit.
    auto deliver = [](GameObject& receiver, GameObject& other) {
        const std::size_t count = receiver._components.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& component = *receiver._components[i];
            if (component._callbacks.triggerEnter && component._enabled && component._started &&
                !component._destroyed) {
                component.CallTriggerEnter(other);
            }
        }
    };
    for (const auto& contact : _contacts) {
        if (!contact.firstVolume->IsLive() || !contact.secondVolume->IsLive()) {
            continue;
        }
        deliver(*contact.first, *contact.second);
        if (!contact.second->IsDestroyed()) {
            deliver(*contact.second, *contact.first);
        }
    }
    _contacts.clear();
}

}  // namespace Torvane::Engine
