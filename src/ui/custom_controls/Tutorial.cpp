/*
 * Works out where the overlay's pieces go around a target and puts them there. The target overload
 * of ShowTutorial measures the boxes, Layout turns them into a TutorialOption, and the option
 * overload creates, fills and adds the overlay. Positions are pixels relative to the root and are
 * fixed at that moment, so the overlay does not follow a target that moves later. A tap on the
 * highlight closes the overlay and then runs the stored callback.
 */
#include "src/ui/custom_controls/Tutorial.h"

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"

#include <algorithm>

namespace Torvane::UI::CustomControls {
namespace {

using namespace Engine::UI;
using Engine::Vector2;

void Place(Element& element, float left, float top, float width, float height) {
    auto& style = element.Style();
    style.SetPosition(Position::Absolute);
    style.SetLeft(Length::Pixels(left));
    style.SetTop(Length::Pixels(top));
    style.SetWidth(Length::Pixels(width));
    style.SetHeight(Length::Pixels(height));
}

// Compares the squared length, so both sides must be nearly zero: {0, 0} counts as no size, but
// {0, 50} does not.
bool IsZero(Vector2 size) { return size.x * size.x + size.y * size.y < 1e-10f; }

// The arrow picture points right.
float RotationOf(TutorialArrowDirection direction) {
    // Positive angles turn clockwise, so 90 swings the right-pointing picture down and -90 swings
    // it up.
    switch (direction) {
        case TutorialArrowDirection::Left: return 180;
        case TutorialArrowDirection::Down: return 90;
        case TutorialArrowDirection::Up: return -90;
        case TutorialArrowDirection::Right: return 0;
    }
    return 0;
}

// The arrow floats along the axis it points in. The returned views refer to string literals, so
// KeepToggling may store them.
std::string_view FloatClassOf(TutorialArrowDirection direction) {
    const bool sideways = direction == TutorialArrowDirection::Left || direction == TutorialArrowDirection::Right;
    return sideways ? "transition-float-horizontal-transition" : "transition-float-vertical-transition";
}

}  // namespace

Tutorial::Tutorial() : TemplateControl(kTypeName, "Tutorial") {}

std::shared_ptr<Tutorial> Tutorial::ShowTutorial(const std::shared_ptr<Element>& root, const Element& target,
                                                 std::string message, TutorialOption::TutorialCallback clickCallback) {
    if (auto* panel = root->GetPanel()) {
        panel->Refresh();  // a page built this frame has no boxes yet
    }
    const Engine::Rect rootBox = root->WorldBound();
    Engine::Rect targetBox = target.WorldBound();
    // Moves the target from world coordinates into those of the root, which the overlay covers
    // from its top left corner. With the root at y 40, a target at y 240 ends up at 200.
    targetBox.x -= rootBox.x;
    targetBox.y -= rootBox.y;
    auto tapped = [clickCallback = std::move(clickCallback)] {
        Engine::Log::Info("点击了新手引导");
        if (clickCallback) {
            clickCallback();
        }
    };
    return ShowTutorial(root, Layout({rootBox.width, rootBox.height}, targetBox, std::move(message), tapped));
}

TutorialOption Tutorial::Layout(Size rootSize, Engine::Rect target, std::string message,
                                TutorialOption::TutorialCallback clickCallback) {
    const float top = target.y;
    const float left = target.x;
    const float width = target.width > 0 ? target.width : kFallbackTargetWidth;
    const float height = target.height > 0 ? target.height : kFallbackTargetHeight;
    // On a root 750 wide and 1600 high, a 100 by 100 target at (325, 1400) is in the lower half:
    // the arrow goes to y 1250 and the hint to 1050. A top edge exactly at the middle counts as
    // the upper half.
    const bool lowerHalf = top > rootSize.height / 2;
    const float arrowTop = lowerHalf ? top - 150 : top + height;
    // The hint stays on the root: never above its top edge, and in the upper half no lower than
    // 100 pixels from the bottom. It is derived from arrowTop even when the arrow ends up beside
    // the target.
    const float messageY = lowerHalf ? std::max(arrowTop - 200, 0.0f) : std::min(arrowTop + 150, rootSize.height - 100);
    const auto vertical = lowerHalf ? TutorialArrowDirection::Down : TutorialArrowDirection::Up;

    const float right = left + width;
    const float besideTop = top + (height - kArrowSize) / 2;
    auto direction = vertical;
    Vector2 arrow{left + (width - kArrowSize) / 2, arrowTop};
    // Only a target wholly on one side of the vertical middle line gets the arrow beside it; one
    // that touches or crosses the line keeps the vertical arrow. On the 750 by 1600 root, a 100 by
    // 100 target at (600, 200) gets an arrow at (450, 200) pointing right, 50 pixels short of it.
    if (left > rootSize.width / 2) {
        direction = TutorialArrowDirection::Right;
        arrow = {left - 150, besideTop};
    } else if (right < rootSize.width / 2) {
        direction = TutorialArrowDirection::Left;
        arrow = {right, besideTop};
    }
    return TutorialOption{.Message = std::move(message),
                          .MessageY = messageY,
                          .HighlightPosition = {left, top},
                          .HighlightSize = {width, height},
                          .ArrowDirection = direction,
                          .ArrowPosition = arrow,
                          .ArrowSize = {kArrowSize, kArrowSize},
                          .ClickCallback = std::move(clickCallback)};
}

std::shared_ptr<Tutorial> Tutorial::ShowTutorial(const std::shared_ptr<Element>& el, TutorialOption option) {
    const auto& children = el->Children();
    // Only direct children are checked, so an overlay deeper in the tree does not count.
    if (std::any_of(children.begin(), children.end(),
                    [](const auto& child) { return dynamic_cast<const Tutorial*>(child.get()) != nullptr; })) {
        Engine::Log::Warning("已经有新手引导弹窗了");
        return nullptr;
    }
    auto tutorial = std::make_shared<Tutorial>();
    tutorial->CoverParent();
    // Filling comes before adding, so a template part that is missing throws while `el` is still
    // unchanged.
    tutorial->Fill(std::move(option));
    el->Add(tutorial);
    return tutorial;
}

void Tutorial::Fill(TutorialOption option) {
    PlaceShades(option);
    PlaceHighlight(option);
    PlaceArrow(option);
    auto message = Part<Label>("message");
    if (option.Message.empty()) {
        message->Hide();
    } else {
        message->SetText(option.Message);
        message->Style().SetTop(Length::Pixels(option.MessageY));
    }
    // Moved out last, once the steps above have finished reading the option.
    _callback = std::move(option.ClickCallback);
}

void Tutorial::PlaceHighlight(const TutorialOption& option) {
    auto highlight = Part("highlight");
    // Without a highlight no click handler is registered, so a tap cannot close the overlay and
    // its owner has to call Close().
    if (IsZero(option.HighlightSize)) {
        highlight->Hide();
        return;
    }
    Place(*highlight, option.HighlightPosition.x, option.HighlightPosition.y, option.HighlightSize.x,
          option.HighlightSize.y);
    KeepToggling(*highlight, "transition-scale-transition");
    highlight->RegisterCallback<ClickEvent>([this](ClickEvent&) {
        auto self = shared_from_this();  // closing may drop the last reference to the overlay
        // Closing first lets the callback show the next overlay on the same element without
        // meeting this one in the check for an existing overlay.
        Close();
        if (_callback) {
            _callback();
        }
    });
}

// Darkens everything around the highlight (everything, without one), so the target shows through.
void Tutorial::PlaceShades(const TutorialOption& option) {
    auto top = Part("ShadeTop");
    auto bottom = Part("ShadeBottom");
    auto left = Part("ShadeLeft");
    auto right = Part("ShadeRight");
    if (IsZero(option.HighlightSize)) {
        top->Style().SetHeight(Length::Percent(100));
        for (const auto& shade : {bottom, left, right}) {
            shade->Hide();
        }
        return;
    }
    const Vector2 position = option.HighlightPosition;
    const Vector2 size = option.HighlightSize;
    // The four shades meet at the highlight's edges without overlapping. For a highlight at (300,
    // 200) sized 100 by 80, the top shade is 200 high, the bottom one starts at 280, and the side
    // ones cover 200 to 280, the left 300 wide and the right starting at 400. The clamps keep a
    // highlight that begins off the top or left from giving a negative size.
    top->Style().SetHeight(Length::Pixels(std::max(position.y, 0.0f)));
    bottom->Style().SetTop(Length::Pixels(position.y + size.y));
    left->Style().SetTop(Length::Pixels(position.y));
    left->Style().SetHeight(Length::Pixels(size.y));
    left->Style().SetWidth(Length::Pixels(std::max(position.x, 0.0f)));
    right->Style().SetTop(Length::Pixels(position.y));
    right->Style().SetHeight(Length::Pixels(size.y));
    right->Style().SetLeft(Length::Pixels(position.x + size.x));
}

void Tutorial::PlaceArrow(const TutorialOption& option) {
    auto arrow = Part("arrow");
    // Layout always sets a square of kArrowSize, so only an explicitly built option can leave the
    // arrow out.
    if (IsZero(option.ArrowSize)) {
        arrow->Hide();
        return;
    }
    Place(*arrow, option.ArrowPosition.x, option.ArrowPosition.y, option.ArrowSize.x, option.ArrowSize.y);
    arrow->Style().SetRotate(RotationOf(option.ArrowDirection));
    KeepToggling(*arrow, FloatClassOf(option.ArrowDirection));
}

void Tutorial::KeepToggling(Element& element, std::string_view className) {
    element.SetLoopsForever(true);
    // This first toggle starts the loop: until it runs, no transition has begun whose end could
    // trigger the next toggle. The view in className is stored, so its text must outlive the
    // element; both callers pass literals.
    element.Schedule([&element, className] { element.ToggleInClassList(className); }, kMotionDelayMilliseconds);
    element.RegisterCallback<TransitionEndEvent>(
        [&element, className](TransitionEndEvent&) { element.ToggleInClassList(className); });
}

void Tutorial::Close() { RemoveFromHierarchy(); }

}  // namespace Torvane::UI::CustomControls
