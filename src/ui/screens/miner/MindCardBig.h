#pragma once

#include "engine/core/CancelToken.h"
#include "engine/core/Task.h"
#include "engine/ui/Element.h"
#include "src/model/MinerCard.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Torvane::UI {

class ScreenFrame;

// Fills a card element that a view or template already holds from one miner card: the quality look
// ("card-type-" and the quality), the level, the harvest per hour, the durability and the picture,
// and where asked the in-use mark ("using") and the countdown to the card's next settlement
// ("timing"). The host screen runs the picture load and the countdown; both stop with it.
class MindCardBig : public std::enable_shared_from_this<MindCardBig> {
public:
    static constexpr std::string_view kEmptyClass = "card-type-0";
    static constexpr std::string_view kUsingClass = "using";
    static constexpr std::string_view kTimingClass = "timing";

    // Fills `el` at once. Without a card it only gets the empty look, whatever it showed before
    // staying underneath. The countdown also stops when `redraw` is cancelled: the screen that
    // draws its cards again cancels the countdowns of the cards it drew before.
    static std::shared_ptr<MindCardBig> Show(std::shared_ptr<Engine::UI::Element> el, ScreenFrame& host,
                                             const Model::MinerCard* card, bool showUsing, bool showTiming,
                                             Engine::CancelToken redraw = {});

    // Writes "CountDown": "00:00:00" once nothing is left.
    void UpdateCountdown(std::int32_t countDown);

    // Invoked when the settle countdown reaches zero; a countdown that starts at zero or less ends
    // at once, before anyone could set it.
    std::function<void()> CountDownEnd;

private:
    explicit MindCardBig(std::shared_ptr<Engine::UI::Element> el) : _element(std::move(el)) {}

    void Fill(const Model::MinerCard& card, ScreenFrame& host, bool showUsing, bool showTiming,
              Engine::CancelToken redraw);
    void SetText(std::string_view name, std::string text);
    // Counts down once a second of game time: the label, written when the card is drawn, changes
    // first one second after the start.
    Engine::Task<void> StartCountdown(std::int32_t countDown, Engine::CancelToken redraw);
    void EndCountdown() const;

    std::shared_ptr<Engine::UI::Element> _element;
};

}  // namespace Torvane::UI
