#include "engine/scene/TriggerWorld.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TriggerVolume.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace Torvane::Engine {
namespace {

// A volume spanning more cells than this is tested against every other one instead.
constexpr std::int64_t kMaxCellsPerVolume = 32;
constexpr std::int64_t kCellLimit = std::int64_t{1} << 30;

std::int32_t CellIndex(float coordinate, float inverseCellSize) {
    // Rounded down by hand: std::floor is a library call where the processor has no instruction
    // for it, and this runs four times a volume a step. The clamp keeps every cell well inside
    // the grid's limits.
    const float scaled = std::clamp(coordinate * inverseCellSize, -1e9f, 1e9f);
    const auto cell = static_cast<std::int32_t>(scaled);
    return static_cast<float>(cell) > scaled ? cell - 1 : cell;
}

// The grid holds at most this many cells for so many volumes; cells beyond its edges are folded
// onto them: they still pair up, only more often.
std::int64_t GridCellBudget(std::size_t volumeCount) { return 8 * static_cast<std::int64_t>(volumeCount) + 256; }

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
    BuildGrid();
    FindOverlaps();
    RaiseNewContacts();
}

void TriggerWorld::CollectProxies() {
    // Written in place, one volume after the other; the grid's fields are set when it is built.
    _proxies.resize(_volumes.size());
    std::size_t proxyCount = 0;
    double extentSum = 0;
    Vector3 centerSum;
    Vector3 centerSquareSum;
    for (auto* volume : _volumes) {
        if (!volume->IsLive()) {
            continue;
        }
        const TriggerVolume::Bounds bounds = volume->WorldBounds();
        Proxy& proxy = _proxies[proxyCount];
        proxy.min = bounds.center - bounds.halfExtents;
        proxy.max = bounds.center + bounds.halfExtents;
        if (!IsFinite(proxy.min) || !IsFinite(proxy.max)) {
            continue;  // a volume thrown to infinity overlaps nothing
        }
        proxy.center = bounds.center;
        proxy.radius = bounds.halfExtents.x;
        proxy.sphere = volume->shape == TriggerVolume::Shape::Sphere;
        proxy.id = volume->_id;
        proxy.volume = volume;
        proxy.object = &volume->GetGameObject();
        ++proxyCount;
        extentSum += 2.0 * bounds.halfExtents.MaxComponent();
        centerSum += bounds.center;
        centerSquareSum += Vector3::Scale(bounds.center, bounds.center);
    }
    _proxies.resize(proxyCount);
    const double count = std::max<double>(1.0, static_cast<double>(_proxies.size()));
    _inverseCellSize = static_cast<float>(1.0 / std::max(extentSum / count * 2.0, 1e-3));

    // Scenes are mostly flat (a lane, a canvas): the grid spans the two axes along which the
    // volumes spread the most, and the third is left to the bounds test.
    const Vector3 mean = centerSum / static_cast<float>(count);
    _meanCenter = mean;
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

void TriggerWorld::BuildGrid() {
    _oversized.clear();
    if (_proxies.empty()) {
        _gridWidth = 0;
        _cellEntries.clear();
        return;
    }
    std::int64_t lowFirst = kCellLimit;
    std::int64_t lowSecond = kCellLimit;
    std::int64_t highFirst = -kCellLimit;
    std::int64_t highSecond = -kCellLimit;
    for (Proxy& proxy : _proxies) {
        proxy.firstCell = CellIndex(proxy.min.*_firstAxis, _inverseCellSize);
        proxy.lastFirstCell = CellIndex(proxy.max.*_firstAxis, _inverseCellSize);
        proxy.secondCell = CellIndex(proxy.min.*_secondAxis, _inverseCellSize);
        proxy.lastSecondCell = CellIndex(proxy.max.*_secondAxis, _inverseCellSize);
        lowFirst = std::min<std::int64_t>(lowFirst, proxy.firstCell);
        lowSecond = std::min<std::int64_t>(lowSecond, proxy.secondCell);
        highFirst = std::max<std::int64_t>(highFirst, proxy.lastFirstCell);
        highSecond = std::max<std::int64_t>(highSecond, proxy.lastSecondCell);
    }

    // A long narrow lane keeps its short side whole; only a grid too big both ways is cut square.
    std::int64_t width = highFirst - lowFirst + 1;
    std::int64_t height = highSecond - lowSecond + 1;
    const std::int64_t budget = GridCellBudget(_proxies.size());
    if (width * height > budget) {
        const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(budget)));
        if (width < side) {
            height = budget / width;
        } else if (height < side) {
            width = budget / height;
        } else {
            width = height = side;
        }
        // A grid cut down keeps the cells around the middle of the crowd.
        auto window = [](std::int64_t low, std::int64_t high, std::int64_t middle, std::int64_t size) {
            return std::clamp(middle - size / 2, low, high - size + 1);
        };
        lowFirst = window(lowFirst, highFirst, CellIndex(_meanCenter.*_firstAxis, _inverseCellSize), width);
        lowSecond = window(lowSecond, highSecond, CellIndex(_meanCenter.*_secondAxis, _inverseCellSize), height);
    }
    auto fold = [](std::int64_t cell, std::int64_t low, std::int64_t size) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(cell - low, 0, size - 1));
    };
    for (Proxy& proxy : _proxies) {
        proxy.firstCell = fold(proxy.firstCell, lowFirst, width);
        proxy.lastFirstCell = fold(proxy.lastFirstCell, lowFirst, width);
        proxy.secondCell = fold(proxy.secondCell, lowSecond, height);
        proxy.lastSecondCell = fold(proxy.lastSecondCell, lowSecond, height);
    }

    // Every cell a volume covers gets an entry, then a counting sort puts them in cell order,
    // linear and stable: a volume's cells come out in the order of its index.
    const auto gridWidth = static_cast<std::size_t>(width);
    _entries.clear();
    for (std::uint32_t i = 0; i < _proxies.size(); ++i) {
        Proxy& proxy = _proxies[i];
        const std::int64_t covered =
            std::int64_t{proxy.lastFirstCell - proxy.firstCell + 1} * (proxy.lastSecondCell - proxy.secondCell + 1);
        proxy.oversized = covered > kMaxCellsPerVolume;
        if (proxy.oversized) {
            _oversized.push_back(i);
            continue;
        }
        for (std::int32_t b = proxy.secondCell; b <= proxy.lastSecondCell; ++b) {
            const std::size_t row = static_cast<std::size_t>(b) * gridWidth;
            for (std::int32_t a = proxy.firstCell; a <= proxy.lastFirstCell; ++a) {
                _entries.push_back({static_cast<std::uint32_t>(row + static_cast<std::size_t>(a)), i});
            }
        }
    }
    _cellStarts.assign(gridWidth * static_cast<std::size_t>(height) + 1, 0);
    for (const CellEntry& entry : _entries) {
        ++_cellStarts[entry.cell + 1];
    }
    std::partial_sum(_cellStarts.begin(), _cellStarts.end(), _cellStarts.begin());
    _cellEntries.resize(_entries.size());
    for (const CellEntry& entry : _entries) {
        _cellEntries[_cellStarts[entry.cell]++] = entry;
    }
    _gridWidth = static_cast<std::int32_t>(width);
}

void TriggerWorld::FindOverlaps() {
    _pairs.clear();
    const std::size_t entryCount = _cellEntries.size();
    for (std::size_t begin = 0, end = 0; begin < entryCount; begin = end) {
        const std::uint32_t cell = _cellEntries[begin].cell;
        end = _cellStarts[cell];  // the sort moved each cell's start on to its end
        if (end - begin < 2) {
            continue;
        }
        const auto a = static_cast<std::int32_t>(cell % static_cast<std::uint32_t>(_gridWidth));
        const auto b = static_cast<std::int32_t>(cell / static_cast<std::uint32_t>(_gridWidth));
        for (std::size_t i = begin; i + 1 < end; ++i) {
            const Proxy& first = _proxies[_cellEntries[i].proxy];
            for (std::size_t j = i + 1; j < end; ++j) {
                const Proxy& second = _proxies[_cellEntries[j].proxy];
                if (!BoundsOverlap(first.min, first.max, second.min, second.max)) {
                    continue;
                }
                // Two volumes share every cell their overlap covers; the pair counts in one:
                // the cell of the overlap's lowest corner.
                if (std::max(first.firstCell, second.firstCell) != a ||
                    std::max(first.secondCell, second.secondCell) != b) {
                    continue;
                }
                TestPair(_cellEntries[i].proxy, _cellEntries[j].proxy);
            }
        }
    }
    for (std::size_t k = 0; k < _oversized.size(); ++k) {
        const std::uint32_t big = _oversized[k];
        for (std::uint32_t other = 0; other < _proxies.size(); ++other) {
            const Proxy& first = _proxies[big];
            const Proxy& second = _proxies[other];
            // Two oversized volumes meet once, from the earlier one.
            if (other == big || (second.oversized && other < big)) {
                continue;
            }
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
