/*
 * Stands in for a real input receiver in tests: each call that delivers input becomes a line of
 * text in one list, so a test can compare both what arrived and in which order.
 */
#pragma once

#include "engine/sdl/InputReceiver.h"

#include <sstream>
#include <string>
#include <vector>

namespace Torvane::Engine::Sdl {

// An input receiver that writes down what it hears, one line an event ("down 20 40").
class RecordedInput : public InputReceiver {
public:
    std::vector<std::string> events;
    // Set by the test to choose the answer of WantsText; asking is not recorded as an event.
    bool wantsText = false;

    void PointerDown(UI::Point screen) override { Add("down", screen); }
    void PointerMove(UI::Point screen) override { Add("move", screen); }
    void PointerUp(UI::Point screen) override { Add("up", screen); }
    void Scroll(UI::Point screen, UI::Point delta) override {
        std::ostringstream line;
        line << "scroll " << screen.x << " " << screen.y << " by " << delta.x << " " << delta.y;
        events.push_back(line.str());
    }
    void InsertText(std::string_view text) override { events.push_back("text " + std::string(text)); }
    void DeleteBackward() override { events.push_back("backspace"); }
    void Paste() override { events.push_back("paste"); }
    void FinishTextInput() override { events.push_back("finish"); }
    bool WantsText() const override { return wantsText; }
    void ToggleFrameTimeOverlay() override { events.push_back("overlay"); }

private:
    // Stream formatting drops a zero fraction, so 20.0 is written as "20" and 20.5 as "20.5".
    // Expected lines must be spelled that way.
    void Add(const char* what, UI::Point screen) {
        std::ostringstream line;
        line << what << " " << screen.x << " " << screen.y;
        events.push_back(line.str());
    }
};

}  // namespace Torvane::Engine::Sdl
