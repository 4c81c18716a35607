#include "src/model/MinerSlot.h"

namespace Torvane::Model {
namespace {

// Every element that is not an object, null or otherwise, is an empty slot.
std::vector<std::optional<MinerCard>> ReadSlots(const Json& json) {
    constexpr std::string_view kName = "slots";
    const Json* slots = Detail::FindMember(json, kName);
    if (slots == nullptr || !slots->is_array()) {
        return {};
    }
    std::vector<std::optional<MinerCard>> entries;
    entries.reserve(slots->size());
    for (std::size_t i = 0; i < slots->size(); ++i) {
        const Json& slot = (*slots)[i];
        if (slot.is_object()) {
            entries.emplace_back(Detail::Build<MinerCard>(slot, Detail::ElementPath(kName, i)));
        } else {
            entries.emplace_back(std::nullopt);
        }
    }
    return entries;
}

}  // namespace

MinerSlot::MinerSlot(const Json& json) : Harvest(ReadInt(json, "harvest")), Slots(ReadSlots(json)) {}

}  // namespace Torvane::Model
