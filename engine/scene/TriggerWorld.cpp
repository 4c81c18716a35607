#include "engine/scene/TriggerWorld.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TriggerVolume.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <numeric>

namespace Torvane::Engine {
namespace {

// A volume spanning more cells than this is tested against every other one instead.
constexpr std::int64_t kMaxCellsPerVolume = 32;
constexpr std::int64_t kCellLimit = std::int64_t{1} << 30;
// How far ahead of the volume it reads the step asks for the next ones.
constexpr std::size_t kVolumesAhead = 8;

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

// Every comparison is made, with no branch of its own: which axis keeps two volumes apart is
// anyone's guess, and a missed guess costs more than the comparisons.
bool BoundsOverlap(Vector3 minA, Vector3 maxA, Vector3 minB, Vector3 maxB) {
    return static_cast<bool>(static_cast<int>(minA.x <= maxB.x) & static_cast<int>(minB.x <= maxA.x) &
                             static_cast<int>(minA.y <= maxB.y) & static_cast<int>(minB.y <= maxA.y) &
                             static_cast<int>(minA.z <= maxB.z) & static_cast<int>(minB.z <= maxA.z));
}

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

TriggerWorld::~TriggerWorld() {
    for (const Member& member : _volumes) {
        if (member.volume != nullptr) {
            member.volume->_world = nullptr;
        }
    }
}

void TriggerWorld::Add(TriggerVolume& volume) {
    if (volume._world == this) {
        return;
    }
    volume._world = this;
    volume._index = _volumes.size();
    _volumes.push_back({&volume, &volume.GetGameObject(), _nextId++});
}

void TriggerWorld::Remove(TriggerVolume& volume) {
    if (volume._world != this) {
        return;
    }
    // Its pairs drop out of the overlap set at the next step, which no longer sees it. The gap
    // keeps the others in the order of their ids.
    _volumes[volume._index].volume = nullptr;
    _firstGap = _removedCount == 0 ? volume._index : std::min(_firstGap, volume._index);
    ++_removedCount;
    volume._world = nullptr;
}

void TriggerWorld::Step() {
    CloseRemovedGaps();
    CollectProxies();
    BuildGrid();
    FindOverlaps();
    SortPairs();
    RaiseNewContacts();
}

void TriggerWorld::CloseRemovedGaps() {
    if (_removedCount == 0) {
        return;
    }
    std::size_t kept = _firstGap;
    for (std::size_t i = _firstGap; i < _volumes.size(); ++i) {
        if (TriggerVolume* volume = _volumes[i].volume) {
            volume->_index = kept;
            _volumes[kept++] = _volumes[i];
        }
    }
    _volumes.resize(kept);
    _removedCount = 0;
}

void TriggerWorld::CollectProxies() {
    // Written in place, one volume after the other; the grid's fields are set when it is built.
    _extents.resize(_volumes.size());
    _proxies.resize(_volumes.size());
    std::size_t proxyCount = 0;
    double extentSum = 0;
    Vector3 centerSum;
    Vector3 centerSquareSum;
    for (std::uint32_t member = 0; member < _volumes.size(); ++member) {
        const TriggerVolume* volume = _volumes[member].volume;
        if (!volume->IsLive()) {
            continue;
        }
        const TriggerVolume::Bounds bounds = volume->WorldBounds();
        const Vector3 min = bounds.center - bounds.halfExtents;
        const Vector3 max = bounds.center + bounds.halfExtents;
        if (!IsFinite(min) || !IsFinite(max)) {
            continue;  // a volume thrown to infinity overlaps nothing
        }
        Extent& extent = _extents[proxyCount];
        extent.min = min;
        extent.max = max;
        _proxies[proxyCount] = {.center = bounds.center,
                                .radius = bounds.halfExtents.x,
                                .member = member,
                                .sphere = volume->shape == TriggerVolume::Shape::Sphere,
                                .oversized = false,
                                .hasParent = volume->GetTransform().HasParent(),
                                .heard = volume->GetGameObject()._hearsTriggers};
        ++proxyCount;
        extentSum += 2.0 * bounds.halfExtents.MaxComponent();
        centerSum += bounds.center;
        centerSquareSum += Vector3::Scale(bounds.center, bounds.center);
    }
    _extents.resize(proxyCount);
    _proxies.resize(proxyCount);
    const double count = std::max<double>(1.0, static_cast<double>(proxyCount));
    // Cells this big cost a few more bounds tests than smaller ones, but a crowd of thousands
    // keeps its grid small enough for the nearest cache.
    _inverseCellSize = static_cast<float>(1.0 / std::max(extentSum / count * 4.0, 1e-3));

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
    if (_extents.empty()) {
        _gridWidth = 0;
        _cellStarts.assign(1, 0);
        _cellProxies.clear();
        return;
    }
    std::int64_t lowFirst = kCellLimit;
    std::int64_t lowSecond = kCellLimit;
    std::int64_t highFirst = -kCellLimit;
    std::int64_t highSecond = -kCellLimit;
    _lastCells.resize(_extents.size());
    for (std::size_t i = 0; i < _extents.size(); ++i) {
        Extent& extent = _extents[i];
        CellCorner& last = _lastCells[i];
        extent.firstCell = CellIndex(extent.min.*_firstAxis, _inverseCellSize);
        extent.secondCell = CellIndex(extent.min.*_secondAxis, _inverseCellSize);
        last.first = CellIndex(extent.max.*_firstAxis, _inverseCellSize);
        last.second = CellIndex(extent.max.*_secondAxis, _inverseCellSize);
        lowFirst = std::min<std::int64_t>(lowFirst, extent.firstCell);
        lowSecond = std::min<std::int64_t>(lowSecond, extent.secondCell);
        highFirst = std::max<std::int64_t>(highFirst, last.first);
        highSecond = std::max<std::int64_t>(highSecond, last.second);
    }

    // A long narrow lane keeps its short side whole; only a grid too big both ways is cut square.
    std::int64_t width = highFirst - lowFirst + 1;
    std::int64_t height = highSecond - lowSecond + 1;
    const std::int64_t budget = GridCellBudget(_extents.size());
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

    // Every cell a volume covers gets an entry, then a counting sort puts them in cell order,
    // linear and stable: a cell's volumes come out in the order of their index.
    const auto gridWidth = static_cast<std::size_t>(width);
    _entries.clear();
    for (std::uint32_t i = 0; i < _extents.size(); ++i) {
        Extent& extent = _extents[i];
        extent.firstCell = fold(extent.firstCell, lowFirst, width);
        extent.secondCell = fold(extent.secondCell, lowSecond, height);
        const std::int32_t lastFirst = fold(_lastCells[i].first, lowFirst, width);
        const std::int32_t lastSecond = fold(_lastCells[i].second, lowSecond, height);
        const std::int64_t covered =
            std::int64_t{lastFirst - extent.firstCell + 1} * (lastSecond - extent.secondCell + 1);
        if (covered > kMaxCellsPerVolume) {
            _proxies[i].oversized = true;
            _oversized.push_back(i);
            continue;
        }
        for (std::int32_t b = extent.secondCell; b <= lastSecond; ++b) {
            const std::size_t row = static_cast<std::size_t>(b) * gridWidth;
            for (std::int32_t a = extent.firstCell; a <= lastFirst; ++a) {
                _entries.push_back({static_cast<std::uint32_t>(row + static_cast<std::size_t>(a)), i});
            }
        }
    }
    // Each cell's count, then where it ends, then, filled from the back, where it begins.
    _cellStarts.assign(gridWidth * static_cast<std::size_t>(height) + 1, 0);
    _crowdedCells.assign(_cellStarts.size() / 64 + 1, 0);
    for (const CellEntry& entry : _entries) {
        const bool crowded = ++_cellStarts[entry.cell] >= 2;
        _crowdedCells[entry.cell / 64] |= std::uint64_t{crowded} << (entry.cell % 64);
    }
    std::partial_sum(_cellStarts.begin(), _cellStarts.end(), _cellStarts.begin());
    _cellProxies.resize(_entries.size());
    for (auto entry = _entries.rbegin(); entry != _entries.rend(); ++entry) {
        _cellProxies[--_cellStarts[entry->cell]] = entry->proxy;
    }
    _gridWidth = static_cast<std::int32_t>(width);
}

void TriggerWorld::FindOverlaps() {
    _pairs.clear();
    const auto gridWidth = static_cast<std::uint32_t>(_gridWidth);
    for (std::size_t word = 0; word < _crowdedCells.size(); ++word) {
        for (std::uint64_t bits = _crowdedCells[word]; bits != 0; bits &= bits - 1) {
            const auto cell = static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
            FindOverlapsInCell(cell % gridWidth, cell / gridWidth, _cellStarts[cell], _cellStarts[cell + 1]);
        }
    }
    for (const std::uint32_t big : _oversized) {
        const Extent& first = _extents[big];
        for (std::uint32_t other = 0; other < _extents.size(); ++other) {
            const Extent& second = _extents[other];
            if (other == big || !BoundsOverlap(first.min, first.max, second.min, second.max)) {
                continue;
            }
            // Two oversized volumes meet once, from the earlier one.
            if (!_proxies[other].oversized || other > big) {
                TestPair(big, other);
            }
        }
    }
}

void TriggerWorld::FindOverlapsInCell(std::uint32_t a, std::uint32_t b, std::uint32_t begin, std::uint32_t end) {
    const auto cellFirst = static_cast<std::int32_t>(a);
    const auto cellSecond = static_cast<std::int32_t>(b);
    for (std::uint32_t i = begin; i + 1 < end; ++i) {
        const std::uint32_t firstIndex = _cellProxies[i];
        const Extent& first = _extents[firstIndex];
        for (std::uint32_t j = i + 1; j < end; ++j) {
            const std::uint32_t secondIndex = _cellProxies[j];
            const Extent& second = _extents[secondIndex];
            if (!BoundsOverlap(first.min, first.max, second.min, second.max)) {
                continue;
            }
            // Two volumes share every cell their overlap covers; the pair counts in one: the
            // cell of the overlap's lowest corner.
            if (std::max(first.firstCell, second.firstCell) == cellFirst &&
                std::max(first.secondCell, second.secondCell) == cellSecond) {
                TestPair(firstIndex, secondIndex);
            }
        }
    }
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
        const Extent& box = _extents[a.sphere ? second : first];
        const Vector3 closest = Vector3::Min(Vector3::Max(ball.center, box.min), box.max);
        overlap = (closest - ball.center).SqrMagnitude() <= ball.radius * ball.radius;
    } else {
        overlap = true;  // two boxes: their bounds are the boxes
    }
    if (!overlap) {
        return;
    }
    const Member& memberA = MemberOf(a);
    const Member& memberB = MemberOf(b);
    if (memberA.object == memberB.object || (a.hasParent && memberA.object->IsDescendantOf(*memberB.object)) ||
        (b.hasParent && memberB.object->IsDescendantOf(*memberA.object))) {
        return;
    }
    // The proxies are in the order of their ids.
    const std::uint32_t low = std::min(first, second);
    const std::uint32_t high = std::max(first, second);
    const std::uint64_t key = (std::uint64_t{MemberOf(_proxies[low]).id} << 32) | MemberOf(_proxies[high]).id;
    _pairs.push_back({key, low, high});
}

void TriggerWorld::SortPairs() {
    // The proxies are in the order of their ids, so a pair's key orders it first by its earlier
    // volume: a counting sort by that one, then an insertion sort of the few pairs each volume
    // has, puts them in key order in linear time.
    _pairStarts.assign(_proxies.size() + 1, 0);
    for (const Pair& pair : _pairs) {
        ++_pairStarts[pair.first];
    }
    std::partial_sum(_pairStarts.begin(), _pairStarts.end(), _pairStarts.begin());
    _sortedPairs.resize(_pairs.size());
    for (const Pair& pair : _pairs) {
        _sortedPairs[--_pairStarts[pair.first]] = pair;
    }
    for (std::size_t i = 1; i < _sortedPairs.size(); ++i) {
        const Pair pair = _sortedPairs[i];
        std::size_t j = i;
        for (; j > 0 && _sortedPairs[j - 1].key > pair.key; --j) {
            _sortedPairs[j] = _sortedPairs[j - 1];
        }
        _sortedPairs[j] = pair;
    }
    _pairs.swap(_sortedPairs);
}

void TriggerWorld::RaiseNewContacts() {
    _currentOverlaps.clear();
    auto previous = _overlaps.begin();
    for (const auto& pair : _pairs) {
        _currentOverlaps.push_back(pair.key);
        // Both lists are sorted: one walk through them together finds the pairs that are new.
        while (previous != _overlaps.end() && *previous < pair.key) {
            ++previous;
        }
        if (previous != _overlaps.end() && *previous == pair.key) {
            continue;
        }
        const Proxy& a = _proxies[pair.first];
        const Proxy& b = _proxies[pair.second];
        if (!a.heard && !b.heard) {
            continue;
        }
        const Member& first = MemberOf(a);
        const Member& second = MemberOf(b);
        _contacts.push_back(
            {first.object->shared_from_this(), second.object->shared_from_this(), first.volume, second.volume});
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
