/*
 * Finds a tutorial step's element anew each time the step is shown: scene object, UI document,
 * named elements one inside the other, then an optional child. A missing link ends the attempt
 * without an overlay. A tap then runs the registered action and stores the progress.
 */
#include "src/ui/custom_controls/TutorialStage.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/UIDocument.h"
#include "src/data/DataManager.h"
#include "src/ui/custom_controls/Tutorial.h"
#include "src/ui/custom_controls/TutorialManger.h"

namespace Torvane::UI::CustomControls {

TutorialStage::TutorialStage(int stage, std::string page, std::vector<std::string> targetPath, int childIndex,
                             std::string message, bool autoNext)
    : Stage(stage),
      Page(std::move(page)),
      _targetPath(std::move(targetPath)),
      _childIndex(childIndex),
      _message(std::move(message)),
      _autoNext(autoNext) {}

void TutorialStage::ShowTutorial() {
    const auto page = Engine::SceneManager::Current().CurrentScene().Find(Page);
    const auto document = page ? page->GetComponent<Engine::UI::UIDocument>() : nullptr;
    if (!document) {
        return;
    }
    const auto root = document->RootPointer();
    std::shared_ptr<Engine::UI::Element> target = root;
    for (const auto& name : _targetPath) {
        target = target->Q(name);
        if (!target) {
            return;
        }
    }
    if (_childIndex >= 0) {
        // Indexes end at the count less one: with 3 children, 2 is shown and 3 gives no overlay.
        if (_childIndex >= target->ChildCount()) {
            return;
        }
        target = target->ChildAt(_childIndex);
    }
    // The handler holds a bare pointer to this stage, so the stage must outlive the overlay it
    // opened.
    Tutorial::ShowTutorial(root, *target, _message, [this] { OnTapped(); });
}

void TutorialStage::OnTapped() {
    if (_callback) {
        _callback();
    }
    Data::DataManager::Instance().SetTutorialDone(Stage);
    if (_autoNext) {
        TutorialManger::Instance().NextStage();
    }
}

}  // namespace Torvane::UI::CustomControls
