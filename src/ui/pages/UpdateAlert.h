#pragma once

#include "engine/ui/Element.h"
#include "src/model/VersionInfo.h"

#include <memory>
#include <string_view>

namespace Torvane::UI {

// The notice of a newer client version that the login and home pages show.
class UpdateAlert {
public:
    // A forced update has no close cross: the player cannot get past it.
    static constexpr int kForcedUpdateType = 2;
    static constexpr std::string_view kTitle = "New Version Available";

    UpdateAlert() = delete;

    // "New Version Available" with the release notes over `el`. "UPDATE" opens the version's page in
    // the system browser and leaves the alert open; the cross, unless the update is forced, closes it.
    // Nothing is added while that alert is still shown over `el`.
    static void Show(const std::shared_ptr<Engine::UI::Element>& el, const Model::VersionInfo& version);
};

}  // namespace Torvane::UI
