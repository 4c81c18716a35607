#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Torvane::UI::CustomControls {

// One step of the tutorial: which element of which page it highlights, its hint, and what a tap
// on it does.
class TutorialStage {
public:
    TutorialStage(int stage, std::string page, std::vector<std::string> targetPath, int childIndex, std::string message,
                  bool autoNext);

    // The stage number; progress is the highest number done.
    int Stage;
    // The scene object whose UI document holds the element.
    std::string Page;

    const std::string& Message() const { return _message; }

    // The element's own action, registered by the screen that owns it; replaces an earlier one.
    void SetCallback(std::function<void()> callback) { _callback = std::move(callback); }

    // Shows the overlay on the page's document, if the page, the element and the child are there.
    // A tap runs the action, stores the stage as done and, for an automatic stage, goes on.
    void ShowTutorial();

private:
    void OnTapped();

    // Element names, each looked up inside the previous one, from the document's root.
    std::vector<std::string> _targetPath;
    // -1: the element itself; otherwise its child at this index.
    int _childIndex;
    std::string _message;
    bool _autoNext;
    std::function<void()> _callback;
};

}  // namespace Torvane::UI::CustomControls
