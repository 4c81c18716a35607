#pragma once

#include "engine/core/Completion.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Engine::UI {
class Element;
}

namespace Torvane::Platform {

// The overlay where the player chooses the local account to sign in with: a row "AccountRow" per
// account (with "AccountName" and "AccountEmail") and "CancelButton". It is a scene object of its
// own, "AccountPicker", whose document lies over the current scene's others.
class AccountPicker : public Engine::Component {
public:
    static constexpr std::string_view kObjectName = "AccountPicker";

    struct Account {
        std::string subject;
        std::string email;
        std::string name;
    };

    // Opens the picker over the current scene. Yields the chosen account, or nothing when the
    // player cancels or the picker goes with its scene. Throws std::runtime_error when the view
    // lacks one of its parts.
    static Engine::Task<std::optional<Account>> Choose(std::vector<Account> accounts);

    AccountPicker(std::vector<Account> accounts, Engine::Completion<std::optional<Account>> choice);

protected:
    void OnDestroy() override;

private:
    void Fill(Engine::UI::Element& root);
    void Finish(std::optional<Account> account);

    std::vector<Account> _accounts;
    Engine::Completion<std::optional<Account>> _choice;
    std::optional<Account> _chosen;
};

}  // namespace Torvane::Platform
