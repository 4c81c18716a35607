#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/Element.h"
#include "src/model/Equipment.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Torvane::UI {

// One gun card of the shop, filled into a clone of the template "GunItem": the in-use mark, the
// button caption, the holding countdown, name, icon, price, attribute chips and holding duration.
// A tap on the card raises BuyBtnClick or UseBtnClick as the gun's state allows.
class ShopGunItem : public std::enable_shared_from_this<ShopGunItem> {
public:
    static constexpr std::string_view kBuyCaption = "BUY";
    static constexpr std::string_view kUseCaption = "USE";
    static constexpr std::string_view kPayClass = "item-gun-pay";
    static constexpr std::string_view kIconClassPrefix = "item-gun-icon-";

    // What the card shows for a gun at a moment.
    struct State {
        bool inUse = false;
        // "BUY", "USE" or empty; an empty caption hides the button and the card takes no taps.
        std::string caption;
        bool pay = false;
        // The seconds the player still holds the gun; 0 hides the countdown.
        std::int64_t heldSeconds = 0;

        bool operator==(const State&) const = default;
    };
    static State StateOf(const Model::Equipment& gun, std::int64_t now);

    // Fills `el` for `gun`; a held gun's countdown runs on `host` and stops when it is destroyed.
    static std::shared_ptr<ShopGunItem> Create(std::shared_ptr<Engine::UI::Element> el, Engine::GameObject& host,
                                               const Model::Equipment& gun);

    // Raised when the holding countdown reaches zero.
    std::function<void()> CountDownEnd;
    // Raised by a tap on a gun for sale.
    std::function<void()> BuyBtnClick;
    // Raised by a tap on a gun that can be equipped.
    std::function<void()> UseBtnClick;

    // Shows the time left, or at zero raises CountDownEnd and hides the countdown.
    void UpdateCountdown(std::int64_t countDown);
    // Counts down once a second from `countDown` on the host; nothing happens for 0 or less.
    void StartCountdown(std::int64_t countDown);

private:
    ShopGunItem(std::shared_ptr<Engine::UI::Element> el, Engine::GameObject& host);

    void Fill(const Model::Equipment& gun);
    void FillChips(const Model::Equipment& gun);
    Engine::Task<void> CountDown(std::int64_t countDown);

    std::shared_ptr<Engine::UI::Element> _element;
    Engine::GameObject& _host;
};

}  // namespace Torvane::UI
