/*
 * Turns an Equipment into the look and behaviour of one shop card. StateOf decides from the gun
 * and the time whether it is in use, for sale or held; Fill draws that state once, starts the
 * countdown and registers the tap. The owner assigns the callbacks after Create returns, which
 * works because they are read only when a tap or the countdown's end comes. A running countdown
 * keeps the card alive, while the tap handler refers to it weakly.
 */
#include "src/ui/screens/shop/ShopGunItem.h"

#include "engine/core/Awaitables.h"
#include "engine/ui/Label.h"
#include "engine/ui/ViewLibrary.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/custom_controls/TemplateContainerUtils.h"
#include "src/utils/Utils.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;
using CustomControls::TemplateContainerUtils;

// An element the card template must have.
template <class T = Element>
T& CardPart(const Element& card, std::string_view name) {
    // Throwing here names the missing part, so a changed template shows its fault when the card is
    // filled.
    auto found = card.Q<T>(name);
    if (!found) {
        throw std::runtime_error("the gun card template \"GunItem\" has no " + std::string(T::kTypeName) + " named \"" +
                                 std::string(name) + "\"");
    }
    return *found;
}

// One attribute chip: its icon and its amount (none shows the flag).
struct Chip {
    std::int32_t value;
    std::string_view symbol;
    std::optional<std::string> amount;
};

std::string Plus(std::int32_t value) { return "+" + std::to_string(value); }

}  // namespace

// For a gun not in use at time 100: ExpireAt 160 gives "USE" and 60 held seconds, ExpireAt 40 with
// Price 50 gives "BUY" with pay set, and ExpireAt 40 with Price 0 stays at "USE" with 0 seconds.
ShopGunItem::State ShopGunItem::StateOf(const Model::Equipment& gun, std::int64_t now) {
    State state;
    state.inUse = gun.Equip != 0;
    state.caption = state.inUse ? "" : std::string(kUseCaption);
    if (gun.ExpireAt < now) {
        if (gun.Price > 0) {
            state.pay = true;
            state.caption = kBuyCaption;
        }
    } else {
        // The whole 64-bit time: a holding that ends past 2038 still counts down.
        state.heldSeconds = gun.ExpireAt - now;
    }
    return state;
}

std::shared_ptr<ShopGunItem> ShopGunItem::Create(std::shared_ptr<Element> el, Engine::GameObject& host,
                                                 const Model::Equipment& gun) {
    // The shared_ptr has to own the item before Fill runs: Fill takes weak_from_this and the
    // countdown shared_from_this, and neither has an owner to refer to inside the constructor. As
    // the constructor is private, make_shared cannot be used.
    std::shared_ptr<ShopGunItem> item(new ShopGunItem(std::move(el), host));
    item->Fill(gun);
    return item;
}

ShopGunItem::ShopGunItem(std::shared_ptr<Element> el, Engine::GameObject& host)
    : _element(std::move(el)), _host(host) {}

void ShopGunItem::Fill(const Model::Equipment& gun) {
    const State state = StateOf(gun, Utils::Utils::GetTimestamp());
    CardPart(*_element, "UsingEl").SetDisplayed(state.inUse);
    CardPart(*_element, "OpBtn").SetDisplayed(!state.inUse);
    CardPart(*_element, "CountDownEl").SetDisplayed(state.heldSeconds > 0);
    if (state.pay) {
        _element->AddToClassList(kPayClass);
    }
    // CountDownEnd is not set yet at this point; only a positive count is started, so the first
    // update does not need it.
    StartCountdown(state.heldSeconds);
    CardPart<Label>(*_element, "OpLabel").SetText(state.caption);

    // The card is rebuilt on every reload, so its one tap action is fixed here.
    const std::weak_ptr<ShopGunItem> weak = weak_from_this();
    if (state.caption == kBuyCaption || state.caption == kUseCaption) {
        const bool buy = state.caption == kBuyCaption;
        // The element owns this handler and the item owns the element, so a strong pointer here
        // would form a cycle that frees neither.
        _element->RegisterCallback<ClickEvent>([weak, buy](ClickEvent&) {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            const auto& raise = buy ? self->BuyBtnClick : self->UseBtnClick;
            if (raise) {
                raise();
            }
        });
    }

    CardPart<Label>(*_element, "GunName").SetText(gun.Name.value_or(""));
    // EquipmentId 7 gives the class item-gun-icon-7.
    CardPart(*_element, "GunIcon").AddToClassList(std::string(kIconClassPrefix) + std::to_string(gun.EquipmentId));
    auto& price = CardPart(*_element, "PricePanel");
    price.SetDisplayed(gun.Price > 0);
    if (gun.Price > 0) {
        TemplateContainerUtils::ChangeIconTokenValue(price, "diamond", std::to_string(gun.Price), "");
    }
    FillChips(gun);
    // Expire is a length in seconds, unlike ExpireAt, which is a point in time.
    CardPart(*_element, "GunDurationEl").SetDisplayed(gun.Expire > 0);
    if (gun.Expire > 0) {
        CardPart<Label>(*_element, "GunDuration").SetText(Utils::Utils::FormatSecondsToExpire(gun.Expire));
    }
}

void ShopGunItem::FillChips(const Model::Equipment& gun) {
    auto& chips = CardPart(*_element, "FunsPanel");
    chips.Clear();
    // The array fixes the order of the chips, and zero values are dropped: Damage 5 and
    // RatePercent 10 alone give "+5" and then "+10%". Chest passes no amount even when it is set.
    const Chip order[] = {
        {gun.Chest, "tokens", std::nullopt},      {gun.Token, "tokens", Plus(gun.Token) + "%"},
        {gun.Damage, "damage", Plus(gun.Damage)}, {gun.DamagePercent, "damage", Plus(gun.DamagePercent) + "%"},
        {gun.Rate, "rate", Plus(gun.Rate)},       {gun.RatePercent, "rate", Plus(gun.RatePercent) + "%"},
    };
    std::shared_ptr<const ViewTemplate> view;
    for (const Chip& chip : order) {
        if (chip.value == 0) {
            continue;
        }
        // Loaded for the first chip drawn and reused for the rest, so a gun without attributes
        // does not need the template.
        if (!view) {
            view = ViewLibrary::Current().LoadTemplate("GunItemFunc");
            if (!view) {
                throw std::runtime_error("cannot draw a gun card without the template \"GunItemFunc\"");
            }
        }
        auto element = Localization::Instantiate(*view);
        TemplateContainerUtils::ChangeItemFunc(*element, chip.symbol, chip.amount);
        chips.Add(std::move(element));
    }
}

void ShopGunItem::StartCountdown(std::int64_t countDown) {
    if (countDown > 0) {
        // Shown at once rather than a second late.
        UpdateCountdown(countDown);
        _host.Run(CountDown(countDown));
    }
}

Engine::Task<void> ShopGunItem::CountDown(std::int64_t countDown) {
    // A card that a reload replaced keeps counting, and its end still reloads the shop.
    const auto self = shared_from_this();
    // From 3 the updates receive 2, 1 and 0, and the last one raises CountDownEnd. The loop counts
    // its own ticks and does not read the clock again.
    while (countDown > 0) {
        co_await Engine::RealDelay(1);
        --countDown;
        UpdateCountdown(countDown);
    }
}

void ShopGunItem::UpdateCountdown(std::int64_t countDown) {
    if (countDown > 0) {
        CardPart<Label>(*_element, "CountDown").SetText(Utils::Utils::FormatSecondsToCountdown(countDown));
        return;
    }
    // The callback may make the owner drop this card; during a countdown the coroutine's own
    // pointer keeps the item valid for the line that hides the element.
    if (CountDownEnd) {
        CountDownEnd();
    }
    CardPart(*_element, "CountDownEl").Hide();
}

}  // namespace Torvane::UI
