/*
 * Writes one card's data into the labels and style classes of an existing element. Show wraps the
 * element in a view object and either gives it the empty look or runs Fill. Fill sets the texts at
 * once and hands the two lasting jobs, the picture load and the countdown, to the host screen.
 */
#include "src/ui/screens/miner/MindCardBig.h"

#include "engine/core/Awaitables.h"
#include "src/ui/LabelText.h"
#include "src/ui/custom_controls/UrlImage.h"
#include "src/ui/frame/ScreenFrame.h"
#include "src/utils/Utils.h"

#include <string>

namespace Torvane::UI {
namespace {

using Engine::UI::Element;

constexpr std::string_view kQualityClasses[] = {"card-type-0", "card-type-1", "card-type-2", "card-type-3"};

}  // namespace

std::shared_ptr<MindCardBig> MindCardBig::Show(std::shared_ptr<Element> el, ScreenFrame& host,
                                               const Model::MinerCard* card, bool showUsing, bool showTiming,
                                               Engine::CancelToken redraw) {
    // The private constructor is out of reach of std::make_shared, hence the plain new. The shared
    // pointer must exist before Fill runs, because the countdown calls shared_from_this.
    std::shared_ptr<MindCardBig> view(new MindCardBig(std::move(el)));
    if (!card) {
        for (const auto quality : kQualityClasses) {
            view->_element->RemoveFromClassList(quality);
        }
        view->_element->AddToClassList(kEmptyClass);
        return view;
    }
    view->Fill(*card, host, showUsing, showTiming, std::move(redraw));
    return view;
}

void MindCardBig::Fill(const Model::MinerCard& card, ScreenFrame& host, bool showUsing, bool showTiming,
                       Engine::CancelToken redraw) {
    // The element may still carry the class of an earlier card. Clearing all four first leaves a
    // card of quality 2 with "card-type-2" alone.
    for (const auto quality : kQualityClasses) {
        _element->RemoveFromClassList(quality);
    }
    _element->AddToClassList("card-type-" + std::to_string(card.Quality));
    // Both marks are only ever added: an element filled again with another card keeps them.
    if (card.Slot > 0 && showUsing) {
        _element->AddToClassList(kUsingClass);
    }
    if (card.NextSettleAt > 0 && showTiming) {
        _element->AddToClassList(kTimingClass);
        // Seconds left: a settlement at 1000 seen at 910 gives 90. One already past gives a
        // negative number, which shows as "00:00:00" and ends the countdown at once.
        const auto countDown = static_cast<std::int32_t>(card.NextSettleAt - Utils::Utils::GetTimestamp());
        // The time left shows from the start, not the template's placeholder until the first tick.
        UpdateCountdown(countDown);
        host.RunOwned(StartCountdown(countDown, std::move(redraw)));
    }
    const auto picture = _element->Q("cardImg");
    SetText("cardName", "Level " + std::to_string(card.Level));
    SetText("cardHarvest", "+" + std::to_string(card.Harvest));
    SetText("cardHarvestUnion", "/hour");
    SetText("cardDurability", "Durability");
    SetText("cardDurabilityUnion", std::to_string(card.Durability));
    if (picture && card.Image) {
        host.RunOwned(CustomControls::UrlImage(picture, *card.Image).LoadImage());
    }
}

void MindCardBig::SetText(std::string_view name, std::string text) { SetLabelText(*_element, name, std::move(text)); }

void MindCardBig::UpdateCountdown(std::int32_t countDown) {
    SetText("CountDown", countDown <= 0 ? "00:00:00" : Utils::Utils::FormatSecondsToCountdown(countDown));
}

Engine::Task<void> MindCardBig::StartCountdown(std::int32_t countDown, Engine::CancelToken redraw) {
    // Holds the view across the waits, so callers may drop the pointer that Show returned.
    const auto self = shared_from_this();
    if (countDown <= 0) {
        EndCountdown();
        co_return;
    }
    while (countDown > 0) {
        co_await Engine::Delay(1);
        // Tested after the wait and before the label is written, so a cancelled countdown neither
        // overwrites a newly drawn card nor invokes CountDownEnd.
        if (redraw.IsCancelled()) {
            co_return;
        }
        --countDown;
        UpdateCountdown(countDown);
    }
    EndCountdown();
}

void MindCardBig::EndCountdown() const {
    // Calling an empty std::function throws, and setting this one is optional.
    if (CountDownEnd) {
        CountDownEnd();
    }
}

}  // namespace Torvane::UI
