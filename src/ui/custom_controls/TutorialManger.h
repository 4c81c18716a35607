#pragma once

#include "engine/core/CancelToken.h"

#include "src/ui/custom_controls/TutorialStage.h"

#include <functional>
#include <map>
#include <memory>

namespace Torvane::UI::CustomControls {

// The registry of the sixteen tutorial stages, for the whole process. Progress is the stored
// number of the last stage done (DataManager), so the walk-through goes on across launches and
// never repeats a finished stage.
class TutorialManger {
public:
    static TutorialManger& Instance();
    // Test fixtures only: the next Instance() makes a fresh one, without registered actions.
    static void ResetForTests();

    TutorialManger(const TutorialManger&) = delete;
    TutorialManger& operator=(const TutorialManger&) = delete;

    // Sets a stage's action, replacing an earlier one; a number that is no stage is ignored. The
    // registry outlives the screens: an action whose `owner` (the screen's lifetime) is gone does
    // nothing.
    void RegisterStageCallback(int stage, std::function<void()> callback, Engine::CancelToken owner = {});
    // Shows the first stage not done yet if its page is open. A pending stage whose page is not
    // open blocks the later ones until it has been shown and tapped.
    void NextStage();

private:
    TutorialManger();

    static inline std::unique_ptr<TutorialManger> _instance;

    // By stage number, ascending.
    std::map<int, TutorialStage> _stages;
};

}  // namespace Torvane::UI::CustomControls
