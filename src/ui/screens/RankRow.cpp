/*
 * Writes one ranking entry into a row's named elements and starts its avatar load.
 */
#include "src/ui/screens/RankRow.h"

#include "engine/ui/Label.h"
#include "src/ui/custom_controls/UrlImage.h"
#include "src/ui/frame/ScreenFrame.h"

#include <string>

namespace Torvane::UI {

namespace {

constexpr std::size_t kMedalPlaces = 3;

}  // namespace

void FillRankRow(ScreenFrame& host, Engine::UI::Element& row, std::size_t place, const Model::UserDetail& user,
                 std::int32_t diamonds) {
    using Engine::UI::Label;
    // Places count from 1: place 3 gets "rank-place-3", place 4 gets no class.
    if (place <= kMedalPlaces) {
        row.AddToClassList("rank-place-" + std::to_string(place));
    }
    if (const auto avatar = row.Q("Avatar"); avatar && user.Avatar) {
        host.RunOwned(CustomControls::UrlImage(avatar, *user.Avatar).LoadImage());
    }
    // Unlike the avatar, these labels are used unchecked, so the row template must contain each of
    // them.
    row.Q<Label>("Nickname")->SetText(user.Nickname.value_or(""));
    row.Q<Label>("Rank")->SetText(std::to_string(place));
    row.Q("DiamondValue")->Q<Label>("DataValue")->SetText(std::to_string(diamonds));
}

}  // namespace Torvane::UI
