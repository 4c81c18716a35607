#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Element.h"
#include "src/model/MinerCard.h"
#include "src/ui/frame/ScreenFrame.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::UI {

// Reveals drawn or composed cards one by one over a turning burst of light: each card grows into
// view with the card sound ("scale-1"), stays a moment, shrinks away, and the next one follows, all
// at one pace. An auto-closing reveal closes itself after the last card; "SkipBtn" closes it at
// any time.
class CardOpenScreen : public ScreenFrame {
public:
    static constexpr std::string_view kScreenName = "CardOpenScreen";
    static constexpr std::string_view kCardSound = "card";
    static constexpr std::string_view kTurningClass = "rotating-360";
    static constexpr std::string_view kShownClass = "scale-1";
    // From the screen's start to the first reveal and the background's first turn.
    static constexpr double kStartDelayMs = 500;
    // From a card having grown in to its shrinking away, and to the next reveal.
    static constexpr double kHoldMs = 1000;
    static constexpr double kNextCardMs = 2000;

    // The opener calls it right after opening.
    void InitData(std::vector<Model::MinerCard> cards, bool autoClose);

    void StartAnimation();
    // Reveals the next card, or closes an auto-closing screen once every card has been shown.
    void StartCardAnimation();
    // Raises OnCloseScreen, then destroys the screen.
    void Close() override;

    Engine::Event<> OnCloseScreen;

protected:
    void RegisterActions() override;
    std::vector<std::string> Sounds() const override { return {std::string(kCardSound)}; }

private:
    // A transition of the card panel ended: the card has grown in or shrunk away.
    void OnCardTransitionEnd(const Engine::UI::TransitionEndEvent& event);

    std::vector<Model::MinerCard> _cards;
    std::size_t _cardIndex = 0;  // the cards revealed so far
    bool _autoClose = false;
    std::shared_ptr<Engine::UI::Element> _cardPanel;
};

}  // namespace Torvane::UI
