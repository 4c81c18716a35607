/*
 * Maps screen names to the functions that open them, and runs one only after its view has loaded.
 */
#include "src/ui/pages/ScreenCatalog.h"

#include "engine/core/Log.h"
#include "engine/ui/ViewLibrary.h"

namespace Torvane::UI {

bool ScreenCatalog::Open(const std::string& name) {
    const auto found = Openers().find(name);
    if (found == Openers().end()) {
        Engine::Log::Warning("the screen " + name + " is missing: no screen of that name is registered");
        return false;
    }
    if (!Engine::UI::ViewLibrary::Current().LoadView(name)) {
        Engine::Log::Warning("the screen " + name + " is missing: its view did not load");
        return false;
    }
    found->second();
    return true;
}

std::map<std::string, std::function<void()>, std::less<>>& ScreenCatalog::Openers() {
    // Built on the first call, so a registration finds the map ready however early in start-up it
    // runs.
    static std::map<std::string, std::function<void()>, std::less<>> openers;
    return openers;
}

}  // namespace Torvane::UI
