/*
 * Builds the layout of one tutorial overlay from eight values and stores them as given, with no
 * check of sizes or positions. The message and the callback are moved into their fields instead of
 * copied.
 */
#include "src/ui/custom_controls/TutorialOption.h"

namespace Torvane::UI::CustomControls {

TutorialOption::TutorialOption(std::string message, float messageY, Engine::Vector2 highlightPosition,
                               Engine::Vector2 highlightSize, TutorialArrowDirection arrowDirection,
                               Engine::Vector2 arrowPosition, Engine::Vector2 arrowSize, TutorialCallback clickCallback)
    : Message(std::move(message)),
      MessageY(messageY),
      HighlightPosition(highlightPosition),
      HighlightSize(highlightSize),
      ArrowDirection(arrowDirection),
      ArrowPosition(arrowPosition),
      ArrowSize(arrowSize),
      ClickCallback(std::move(clickCallback)) {}

}  // namespace Torvane::UI::CustomControls
