/*
 * Keeps the tutorial stages in a map ordered by number and picks the one to show from the stored
 * progress. Screens attach their actions through RegisterStageCallback, and NextStage shows the
 * first pending stage when its page is in the current scene. Progress is only read here, so
 * calling NextStage again before the stored number changes picks the same stage.
 */
#include "src/ui/custom_controls/TutorialManger.h"

#include "engine/scene/SceneManager.h"
#include "src/data/DataManager.h"

namespace Torvane::UI::CustomControls {
namespace {

constexpr int kElement = -1;  // the element itself, not one of its children

}  // namespace

TutorialManger& TutorialManger::Instance() {
    if (!_instance) {
        // The constructor is private, so std::make_unique could not call it.
        _instance.reset(new TutorialManger());
    }
    return *_instance;
}

// References obtained from Instance() earlier dangle after this.
void TutorialManger::ResetForTests() { _instance.reset(); }

TutorialManger::TutorialManger() {
    const TutorialStage stages[] = {
        {1, "UIDocument", {"PlayButton"}, kElement, "Destroy barrels to get rewards", false},
        {2, "UIDocument", {"DamageSkill"}, kElement, "Increase damage", false},
        {3, "UIDocument", {"RateSkill"}, kElement, "Increase rate of fire", false},
        {4, "UIDocument", {"ShopButton"}, kElement, "Get high-quality guns", false},
        {5, "ShopScreen", {"group-container"}, 1, "Switching high-quality guns can destroy token barrels", false},
        {6, "UIDocument", {"PlayButton"}, kElement, "Try out the power of a new gun", false},
        {7, "UIDocument", {"LuckBoxButton"}, kElement, "Open the treasure chest to get cards", false},
        {8, "LuckBoxScreen", {"BoxContainer"}, 0, "open treasure chests to get cards,which can produce diamonds", true},
        {9, "UIDocument", {"MiningButton"}, kElement, "Produce diamonds by mining", false},
        {10, "MiningScreen", {"minerContainer"}, kElement, "High quality cards can produce more diamonds", true},
        {11, "MiningScreen", {"SynthesisBtn"}, kElement, "Get higher quality cards by synthesis", false},
        {12,
         "SynthesisScreen",
         {"SynthesisPanel"},
         kElement,
         "Get more cards for synthesis by opening treasure chests",
         true},
        {13, "UIDocument", {"InviteButton"}, kElement, "Invite friends to play together", false},
        {14, "InviteScreen", {"ShareBtn"}, kElement, "Invite friends to get diamond rewards", true},
        {15, "UIDocument", {"Coin"}, kElement, "Gold coin exchange", false},
        {16, "ExchangeScreen", {"ExchangeTokenItems"}, 0, "Gold coins can be exchanged for USDT", true},
    };
    // The map is keyed by the stage's own number, so the walk-through follows the numbers and not
    // the order of the table. Numbers must be unique, because emplace keeps the first entry of a
    // duplicate.
    for (const auto& stage : stages) {
        _stages.emplace(stage.Stage, stage);
    }
}

void TutorialManger::RegisterStageCallback(int stage, std::function<void()> callback, Engine::CancelToken owner) {
    const auto found = _stages.find(stage);
    if (found == _stages.end()) {
        return;
    }
    // The owner is checked when the action runs, not when it is registered, so a screen that goes
    // away in between is not called back.
    found->second.SetCallback([owner = std::move(owner), callback = std::move(callback)] {
        if (!owner.IsCancelled()) {
            callback();
        }
    });
}

void TutorialManger::NextStage() {
    const int done = Data::DataManager::Instance().GetTutorialDone();
    // Finds the first number above the last one done: 0 gives stage 1, 4 gives stage 5, and 16
    // gives the end, where nothing is left to show.
    const auto pending = _stages.upper_bound(done);
    if (pending == _stages.end()) {
        return;
    }
    TutorialStage& stage = pending->second;
    if (Engine::SceneManager::Current().CurrentScene().Find(stage.Page)) {
        stage.ShowTutorial();
    }
}

}  // namespace Torvane::UI::CustomControls
