#pragma once

#include "engine/ui/Element.h"
#include "src/model/UserDetail.h"

#include <cstddef>
#include <cstdint>

namespace Torvane::UI {

class ScreenFrame;

// Fills one row of a ranking, a clone of a rank row template: its place (1 for the first row) in
// "Rank", the first three wearing "rank-place-1" to "rank-place-3" (gold, silver and bronze), the
// user's nickname and avatar, and the diamonds in "DiamondValue". The avatar loads on `host`.
void FillRankRow(ScreenFrame& host, Engine::UI::Element& row, std::size_t place, const Model::UserDetail& user,
                 std::int32_t diamonds);

}  // namespace Torvane::UI
