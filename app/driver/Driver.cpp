/*
 * Executes driver commands one at a time against the running game. A command usually searches the
 * current scene for elements, acts through PointerInput or a control's own methods, and runs loop
 * frames so that the game can react. Execute returns nothing to go on, or an exit code to stop,
 * and both Run methods pass that code on. Failures are printed through Fail and end the run with
 * 1. A loop and a scene manager must exist before commands run.
 */
#include "app/driver/Driver.h"

#include "app/PointerInput.h"
#include "app/driver/DriverSyntaxError.h"
#include "app/driver/ElementDump.h"
#include "app/driver/ElementFinder.h"
#include "app/driver/TextPattern.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/net/WebClient.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/render/Renderer.h"
#include "engine/ui/DropdownField.h"
#include "engine/ui/Element.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIDocument.h"
#include "platform/Clipboard.h"
#include "platform/IdentityService.h"
#include "platform/StringTables.h"
#include "src/utils/UtilsHttpClient.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>

namespace Torvane::App::Driver {
namespace {

using Engine::UI::Element;
using Kind = DriverCommand::Kind;

// A drag is spread over this many moves with one frame each, so the game sees motion and not a
// jump.
constexpr int kDragSteps = 6;

Engine::Loop& GameLoop() { return Engine::Loop::Current(); }
Engine::Scene& CurrentScene() { return Engine::SceneManager::Current().CurrentScene(); }

// Judges a single element that was found, so Exists is true and Gone is false by that fact alone.
// Holds deals with Gone, and with an empty result, before it calls this.
bool Satisfies(const Element& element, const Condition& condition) {
    switch (condition.kind) {
        case Condition::Kind::Exists: return true;
        case Condition::Kind::Gone: return false;
        case Condition::Kind::Visible: return element.IsVisibleInPanel();
        case Condition::Kind::Hidden: return !element.IsVisibleInPanel();
        case Condition::Kind::Text: return TextOf(element) == condition.value;
        case Condition::Kind::TextMatches: return MatchesTextPattern(TextOf(element), condition.value);
        case Condition::Kind::HasClass: return element.ClassListContains(condition.value);
    }
    return false;
}

// "a, b, c".
std::string CommaList(const std::vector<std::string>& items) {
    std::string list;
    for (const auto& item : items) {
        list += (list.empty() ? "" : ", ") + item;
    }
    return list;
}

std::string Seen(const FoundElements& found) {
    if (found.elements.empty()) {
        return found.whyNone;
    }
    std::string text = std::to_string(found.elements.size()) + " found:";
    // Caps the list to keep failure messages short: of 10 elements found, 8 are described and
    // "..." stands for the rest, while the count still says 10.
    const std::size_t shown = std::min<std::size_t>(found.elements.size(), 8);
    for (std::size_t i = 0; i < shown; ++i) {
        text += "\n    " + Describe(*found.elements[i]);
    }
    if (shown < found.elements.size()) {
        text += "\n    ...";
    }
    return text;
}

// Takes the first visible element in the finder's order and returns null if there is none. Tap,
// Drag, SetValue and TakeScreenshot use it, so hidden matches ahead of a visible one do not get in
// the way.
std::shared_ptr<Element> FirstVisible(const FoundElements& found) {
    for (const auto& element : found.elements) {
        if (element->IsVisibleInPanel()) {
            return element;
        }
    }
    return nullptr;
}

// The screen point at the centre of an element.
Engine::UI::Point CentreOnScreen(const Element& element) {
    // The element must belong to a panel, as the pointer is not checked. Tap and Drag meet this by
    // passing only elements that FirstVisible returned.
    return element.GetPanel()->PanelToScreen(Engine::UI::Centre(element.WorldBound()));
}

bool UiIsIdle() {
    auto panel = Engine::UI::UIDocument::CurrentPanel();
    // A scene without a panel counts as idle; otherwise WaitIdle could not succeed there.
    return !panel || panel->IsIdle();
}

bool NetworkIsIdle() {
    // A missing web client counts as idle. The game's HTTP client keeps a count of its own, and
    // both counts must be zero.
    const bool webIdle = !Engine::WebClient::Exists() || Engine::WebClient::Current().InFlightCount() == 0;
    return webIdle && Utils::UtilsHttpClient::InFlightCount() == 0;
}

// Writes the PNG the command asks for: the panel, or the rectangle of the first visible element
// the selector finds. Returns what went wrong, if anything did.
std::optional<std::string> TakeScreenshot(const DriverCommand& command) {
    if (!Engine::Sdl::Renderer::Exists()) {
        return "no renderer is running to take the screenshot";
    }
    // Left empty without a selector, which asks the renderer for the whole panel.
    std::optional<Engine::Rect> area;
    if (command.selector) {
        const auto found = FindElements(*command.selector, CurrentScene());
        const auto element = FirstVisible(found);
        if (!element) {
            return "nothing visible to take a screenshot of; " + Seen(found);
        }
        area = element->WorldBound();
    }
    // Exceptions from rendering, creating directories or writing become a message here, so a
    // failed screenshot ends as an ordinary FAIL report.
    try {
        const auto png = Engine::Sdl::Renderer::Current().ScreenshotPng(area);
        if (!png) {
            return "the element's rectangle lies outside the panel";
        }
        const std::filesystem::path file(command.text);
        // A bare name such as "shot.png" has no parent path and therefore no directory to create.
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path());
        }
        Engine::AtomicFile::Write(file, *png);
    } catch (const std::exception& error) {
        return "cannot write the screenshot " + command.text + ": " + error.what();
    }
    return std::nullopt;
}

}  // namespace

Driver::Driver(std::ostream& out) : _out(out) {}

// Needs a command with a selector, which is dereferenced unchecked. The search is made afresh on
// each call, so a wait notices elements that appear or vanish between frames. `seen` is filled in
// whatever the result, ready for a failure message.
bool Driver::Holds(const DriverCommand& command, std::string& seen) const {
    const auto found = FindElements(*command.selector, CurrentScene());
    seen = Seen(found);
    const auto& condition = command.condition;
    if (condition.kind == Condition::Kind::Gone) {
        return found.elements.empty();
    }
    // Without this test, all_of over an empty list would be true, and "all hidden" would hold when
    // nothing was found.
    if (found.elements.empty()) {
        return false;
    }
    const auto satisfied = [&](const auto& element) { return Satisfies(*element, condition); };
    return condition.all ? std::all_of(found.elements.begin(), found.elements.end(), satisfied)
                         : std::any_of(found.elements.begin(), found.elements.end(), satisfied);
}

// Returns the exit code so that a handler can report and stop in one return statement. The output
// is flushed for a reader waiting on the other end.
std::optional<int> Driver::Fail(const DriverCommand& command, const std::string& what) {
    _out << "FAIL line " << command.line << ": " << command.source << "\n  " << what << std::endl;
    return 1;
}

// Runs the loop until `done` is true or the command's timeout in seconds has passed. `what` has to
// complete the phrase "still not ... after", as "idle" and "in scene" plus a name do.
std::optional<int> Driver::WaitUntil(const DriverCommand& command, const std::function<bool()>& done,
                                     const std::string& what) {
    if (GameLoop().RunUntil(done, command.timeout)) {
        return std::nullopt;
    }
    return Fail(command, "still not " + what + " after " + std::to_string(command.timeout) + " s");
}

std::optional<int> Driver::WaitFor(const DriverCommand& command) {
    std::string seen;
    if (GameLoop().RunUntil([&] { return Holds(command, seen); }, command.timeout)) {
        return std::nullopt;
    }
    // Searches once more so that the message describes the scene as it stands after the wait. The
    // result is ignored, as the timeout has already decided.
    Holds(command, seen);
    return Fail(command, "timed out after " + std::to_string(command.timeout) + " s waiting for '" +
                             command.selector->source + "' " + (command.condition.all ? "all " : "") +
                             (command.condition.source.empty() ? "exists" : command.condition.source) + "; " + seen);
}

std::optional<int> Driver::Tap(const DriverCommand& command) {
    const auto found = FindElements(*command.selector, CurrentScene());
    const auto element = FirstVisible(found);
    if (!element) {
        return Fail(command, "nothing visible to tap; " + Seen(found));
    }
    // The point is taken once, so the release lands where the press did even if the element moves
    // in the frame between them. Press and release get a frame each, which lets the game see them
    // as two events in time.
    const auto point = CentreOnScreen(*element);
    PointerInput::Down(point);
    GameLoop().RunFrame();
    PointerInput::Up(point);
    GameLoop().RunFrame();
    return std::nullopt;
}

std::optional<int> Driver::Drag(const DriverCommand& command) {
    const auto found = FindElements(*command.selector, CurrentScene());
    const auto element = FirstVisible(found);
    if (!element) {
        return Fail(command, "nothing visible to drag; " + Seen(found));
    }
    auto* panel = element->GetPanel();
    const auto start = CentreOnScreen(*element);
    // The offsets x and y are in panel units, so the path is worked out in panel space and each
    // point is converted back to screen pixels.
    const auto startPanel = panel->ScreenToPanel(start);
    PointerInput::Down(start);
    GameLoop().RunFrame();
    Engine::UI::Point point = start;
    for (int step = 1; step <= kDragSteps; ++step) {
        // Each point is measured from the start and not from the previous one, so rounding does
        // not build up. With x 60 and y -30 the first move is at +10, -5 and the sixth at +60,
        // -30.
        const float share = static_cast<float>(step) / kDragSteps;
        point = panel->PanelToScreen({startPanel.x + static_cast<float>(command.x) * share,
                                      startPanel.y + static_cast<float>(command.y) * share});
        PointerInput::Move(point);
        GameLoop().RunFrame();
    }
    PointerInput::Up(point);
    GameLoop().RunFrame();
    return std::nullopt;
}

// Serves both Type and Select. The kind of control is checked before anything changes, so a
// command aimed at the wrong element fails without touching it.
std::optional<int> Driver::SetValue(const DriverCommand& command) {
    const auto found = FindElements(*command.selector, CurrentScene());
    const auto element = FirstVisible(found);
    if (!element) {
        return Fail(command, "nothing visible to set; " + Seen(found));
    }
    if (command.kind == Kind::Type) {
        auto* field = dynamic_cast<Engine::UI::TextField*>(element.get());
        if (!field) {
            return Fail(command, "type needs a TextField, found " + Describe(*element));
        }
        field->Focus();
        // Sets the field's value in one call instead of sending single characters, after giving it
        // the focus as a user's click would.
        field->SetValue(command.text);
    } else {
        auto* dropdown = dynamic_cast<Engine::UI::DropdownField*>(element.get());
        if (!dropdown) {
            return Fail(command, "select needs a DropdownField, found " + Describe(*element));
        }
        const auto& choices = dropdown->Choices();
        // The text must equal a choice exactly. It is checked before SetValue, so a refused
        // command leaves the dropdown as it was, and the message lists what would be accepted.
        if (std::find(choices.begin(), choices.end(), command.text) == choices.end()) {
            return Fail(command, "'" + command.text + "' is not a choice; the choices are: " + CommaList(choices));
        }
        dropdown->SetValue(command.text);
    }
    GameLoop().RunFrame();
    return std::nullopt;
}

std::optional<int> Driver::SwitchLanguage(const DriverCommand& command) {
    if (!Platform::StringTables::Exists()) {
        return Fail(command, "no string tables are installed to switch");
    }
    auto& strings = Platform::StringTables::Current();
    // A locale without texts ends the command here, with the available ones listed.
    if (!strings.SelectLocale(command.text)) {
        return Fail(command, "no screen texts in '" + command.text + "'; there are: " + CommaList(strings.Locales()));
    }
    // The end of this frame loads the scene again in the new language.
    GameLoop().RunFrame();
    return std::nullopt;
}

void Driver::PrintRequests(int count) {
    for (const auto& record : Utils::UtilsHttpClient::Requests().Last(static_cast<std::size_t>(count))) {
        // The ordered type keeps the keys in the order they are added. Each record is dumped
        // without indentation, so a reader can take the output one line at a time.
        nlohmann::ordered_json line;
        line["path"] = record.path;
        line["status"] = record.status;
        line["error"] = record.errorCode;
        line["seconds"] = record.durationSeconds;
        line["parameters"] = record.parameters;
        _out << line.dump() << "\n";
    }
    _out.flush();
}

std::optional<int> Driver::Execute(const DriverCommand& command) {
    // A quit asked for earlier, by a signal for instance, ends the run with 0 before the next
    // command starts.
    if (GameLoop().IsQuitting()) {
        return 0;
    }
    switch (command.kind) {
        // The condition is never true, so the loop runs for the full time given. Its result is
        // ignored, because reaching the limit is what this command wants.
        case Kind::Wait: GameLoop().RunUntil([] { return false; }, command.seconds); return std::nullopt;
        case Kind::WaitFor: return WaitFor(command);
        case Kind::WaitIdle:
            return WaitUntil(
                command, [] { return NetworkIsIdle() && UiIsIdle(); }, "idle");
        case Kind::WaitScene:
            return WaitUntil(
                command, [&] { return CurrentScene().Name() == command.text; }, "in scene " + command.text);
        case Kind::Expect: {
            std::string seen;
            // Checks once, without running a frame, whereas WaitFor keeps checking until its
            // timeout.
            if (Holds(command, seen)) {
                return std::nullopt;
            }
            return Fail(command, "expected '" + command.selector->source + "' " +
                                     (command.condition.all ? "all " : "") + command.condition.source + "; " + seen);
        }
        case Kind::Tap: return Tap(command);
        case Kind::TapAt: {
            auto panel = Engine::UI::UIDocument::CurrentPanel();
            const Engine::UI::Point panelPoint{static_cast<float>(command.x), static_cast<float>(command.y)};
            // The coordinates are in panel units. Without a panel to convert them they are used as
            // screen pixels.
            const auto point = panel ? panel->PanelToScreen(panelPoint) : panelPoint;
            PointerInput::Down(point);
            GameLoop().RunFrame();
            PointerInput::Up(point);
            GameLoop().RunFrame();
            return std::nullopt;
        }
        case Kind::Drag: return Drag(command);
        case Kind::Type:
        case Kind::Select: return SetValue(command);
        case Kind::Dump: {
            // Without a selector the whole scene is dumped as one value. With one, the output is
            // an array even for a single match, and finding nothing is a failure.
            if (!command.selector) {
                _out << DumpScene(CurrentScene(), command.visibleOnly).dump(2) << std::endl;
                return std::nullopt;
            }
            const auto found = FindElements(*command.selector, CurrentScene());
            if (found.elements.empty()) {
                return Fail(command, found.whyNone);
            }
            auto dump = nlohmann::ordered_json::array();
            for (const auto& element : found.elements) {
                dump.push_back(DumpElement(*element, command.visibleOnly));
            }
            _out << dump.dump(2) << std::endl;
            return std::nullopt;
        }
        case Kind::Scene: _out << CurrentScene().Name() << std::endl; return std::nullopt;
        case Kind::Clipboard:
            if (!Platform::Clipboard::Exists()) {
                return Fail(command, "no clipboard is installed");
            }
            _out << Platform::Clipboard::Current().GetText() << std::endl;
            return std::nullopt;
        case Kind::Log:
            for (const auto& line : Engine::Log::Recent(static_cast<std::size_t>(command.count))) {
                _out << Engine::Log::LevelName(line.level) << ": " << line.text << "\n";
            }
            _out.flush();
            return std::nullopt;
        case Kind::Requests: PrintRequests(command.count); return std::nullopt;
        case Kind::Screenshot:
            if (const auto error = TakeScreenshot(command)) {
                return Fail(command, *error);
            }
            return std::nullopt;
        case Kind::DeepLink:
            if (!Platform::IdentityService::Exists()) {
                return Fail(command, "no identity service is running to receive the link");
            }
            Platform::IdentityService::Current().ReceiveDeepLink(command.text);
            return std::nullopt;
        case Kind::Language: return SwitchLanguage(command);
        // For this command count holds the exit code, so "quit" with 3 ends the run with 3.
        case Kind::Quit: return command.count;
    }
    return std::nullopt;
}

int Driver::Run(const std::vector<DriverCommand>& commands) {
    for (const auto& command : commands) {
        // Tests whether there is a code, not whether it is nonzero: a quit with code 0 stops the
        // list too.
        if (auto exitCode = Execute(command)) {
            return *exitCode;
        }
    }
    return 0;
}

// Reads, executes and answers one line at a time, so whoever writes the commands can choose the
// next from the last answer. A line that yields no command gets no answer but still counts in the
// numbering. "ok" follows a command only when the run goes on, so a failed command or a quit is
// not followed by it.
int Driver::Run(std::istream& in) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            if (auto command = ParseLine(line, number)) {
                if (auto exitCode = Execute(*command)) {
                    return *exitCode;
                }
                _out << "ok" << std::endl;
            }
        } catch (const DriverSyntaxError& error) {
            _out << error.what() << std::endl;
            // A line that cannot be parsed ends the run with 2, which sets it apart from the 1 of
            // a failed command.
            return 2;
        }
    }
    // The end of the input is a normal end.
    return 0;
}

}  // namespace Torvane::App::Driver
