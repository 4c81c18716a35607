/*
 * Shows the sign-in accounts as an overlay and turns the player's click into the result of an
 * awaited task. Choose builds the scene object, has Fill make the rows, then waits on a completion
 * that the component also holds. A click goes through Finish, which stores the choice and destroys
 * the object; OnDestroy then delivers it. Since the result is set only there, a picker destroyed
 * without a click still answers, with nothing.
 */
#include "platform/AccountPicker.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIDocument.h"

#include <cctype>
#include <stdexcept>

namespace Torvane::Platform {
namespace {

using namespace Engine::UI;

std::shared_ptr<Element> Part(const Element& root, std::string_view name) {
    if (auto part = root.Q(name)) {
        return part;
    }
    throw std::runtime_error("the " + std::string(AccountPicker::kObjectName) + " view has no element '" +
                             std::string(name) + "'");
}

// The first character of a name, upper case when it is a Latin letter; a whole UTF-8 sequence
// otherwise.
std::string Initial(const std::string& name) {
    if (name.empty()) {
        return "?";
    }
    const auto lead = static_cast<unsigned char>(name[0]);
    if (lead < 0x80) {
        return std::string(1, static_cast<char>(std::toupper(lead)));
    }
    // Counts the continuation bytes (10xxxxxx) after the lead byte, stopping at the end of the
    // name if the sequence is cut short. For "Élan" the lead is 0xC3 and 0xA9 continues it, so the
    // first two bytes are returned.
    std::size_t length = 1;
    while (length < name.size() && (static_cast<unsigned char>(name[length]) & 0xc0) == 0x80) {
        ++length;
    }
    return name.substr(0, length);
}

std::shared_ptr<Label> LabelOf(std::string name, std::string className, std::string text) {
    auto label = std::make_shared<Label>(std::move(text));
    label->SetName(std::move(name));
    label->AddToClassList(className);
    return label;
}

}  // namespace

Engine::Task<std::optional<AccountPicker::Account>> AccountPicker::Choose(std::vector<Account> accounts) {
    auto object = Engine::SceneManager::Current().CurrentScene().CreateObject(std::string(kObjectName));
    auto document = object->AddComponent<UIDocument>(std::string(kObjectName));
    Engine::Completion<std::optional<Account>> choice;
    // The component gets its own copy of the completion and sets the result through it, while this
    // coroutine waits on the local one.
    auto picker = object->AddComponent<AccountPicker>(std::move(accounts), choice);
    try {
        picker->Fill(document->Root());
    } catch (...) {
        // A view that lacks a part must not leave a half-filled overlay in the scene, so the
        // object goes before the error is passed on.
        Engine::GameObject::Destroy(*object);
        throw;
    }
    co_return co_await choice;
}

AccountPicker::AccountPicker(std::vector<Account> accounts, Engine::Completion<std::optional<Account>> choice)
    : _accounts(std::move(accounts)), _choice(std::move(choice)) {}

void AccountPicker::Fill(Element& root) {
    // The parts are looked up before any row is added, so a missing one throws with the list still
    // untouched.
    auto list = Part(root, "AccountList");
    auto cancel = Part(root, "CancelButton");
    Part(root, "NoAccounts")->SetDisplayed(_accounts.empty());
    for (std::size_t i = 0; i < _accounts.size(); ++i) {
        const Account& account = _accounts[i];
        auto row = std::make_shared<Element>();
        row->SetName("AccountRow");
        row->AddToClassList("picker-row");
        row->Add(LabelOf("AccountInitial", "picker-initial", Initial(account.name)));
        auto text = std::make_shared<Element>();
        text->AddToClassList("picker-row-text");
        text->Add(LabelOf("AccountName", "picker-name", account.name));
        text->Add(LabelOf("AccountEmail", "picker-email", account.email));
        row->Add(text);
        // The row keeps an index, which stays valid because _accounts is not changed after
        // construction.
        row->RegisterCallback<ClickEvent>([this, i](ClickEvent&) { Finish(_accounts[i]); });
        list->Add(row);
    }
    cancel->RegisterCallback<ClickEvent>([this](ClickEvent&) { Finish(std::nullopt); });
}

void AccountPicker::Finish(std::optional<Account> account) {
    // Once the object is destroyed, a further click changes nothing, so the first choice stands.
    if (!GetGameObject().IsDestroyed()) {
        _chosen = std::move(account);
        Engine::GameObject::Destroy(GetGameObject());
    }
}

// Whatever ends the picker, a choice, the cancel button or its scene going, the chooser hears of it.
void AccountPicker::OnDestroy() { _choice.SetResult(std::move(_chosen)); }

}  // namespace Torvane::Platform
