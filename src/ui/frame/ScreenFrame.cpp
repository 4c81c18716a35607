/*
 * Runs the start-up shared by overlay screens and gives them helpers tied to the screen's life.
 * The root is taken first, because the list wrapper, the click registration and the title bar all
 * look elements up from it, and loading begins only when subscriptions and view are ready. Later
 * work ends in one of two ways: owned or timed work stops with the object, while a launched task
 * holds the screen in memory until it is done.
 */
#include "src/ui/frame/ScreenFrame.h"

#include "engine/core/Loop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIDocument.h"
#include "engine/ui/ViewLibrary.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/ClickAction.h"
#include "src/ui/LabelText.h"
#include "src/ui/custom_controls/TutorialManger.h"

#include <stdexcept>

namespace Torvane::UI {
namespace {

using namespace Engine::UI;

// Holds the screen until `task` ends.
Engine::Task<void> KeepAlive(std::shared_ptr<ScreenFrame>, Engine::Task<void> task) { co_await task; }

}  // namespace

void ScreenFrame::Start() {
    const auto document = GetGameObject().GetComponent<UIDocument>();
    if (!document) {
        throw std::logic_error("the screen \"" + GetGameObject().Name() + "\" has no UI document");
    }
    _root = document->RootPointer();
    LoadTemplates();
    // Either look-up may find nothing; a view without the bar or the button simply starts without
    // a back action.
    if (const auto titleBar = _root->Q("DialogTitleBar")) {
        if (const auto goBack = titleBar->Q("goBack")) {
            goBack->RegisterCallback<ClickEvent>([this](ClickEvent&) {
                PlayButtonSound();
                Close();
            });
        }
    }
    RegisterActions();
    WrapList();
    SubscribeData();
    PrepareView();
    RegisterTutorial();
    LoadData();
    RunOwned(InitAudio());
}

void ScreenFrame::OnDestroy() {
    _subscriptions.clear();
    _list.reset();
}

void ScreenFrame::WrapList() {
    const auto scrollView = _root->Q<ScrollView>("dialog-scroll-view");
    if (!scrollView) {
        return;
    }
    // Built before SubscribeData and the later hooks, so they can already use List().
    _list = std::make_unique<CustomControls::PullRefreshScrollView>(scrollView, kListSafeOffset);
    _list->OnRefresh = [this] { Refresh(); };
    _list->OnLoad = [this] { LoadMore(); };
}

Engine::Task<void> ScreenFrame::InitAudio() {
    auto sounds = Sounds();
    // Added here for every screen, so an override of Sounds() names only its extra sounds.
    sounds.insert(sounds.begin(), std::string(kButtonSound));
    return _audio.Load(std::move(sounds));
}

void ScreenFrame::PlayButtonSound() { _audio.Play(kButtonSound); }

void ScreenFrame::PlaySound(std::string_view key) const { _audio.Play(key); }

void ScreenFrame::ScheduleNextTutorialStage() {
    _root->Schedule([] { CustomControls::TutorialManger::Instance().NextStage(); }, kTutorialDelayMs);
}

void ScreenFrame::Close() { Engine::GameObject::Destroy(GetGameObject()); }

std::shared_ptr<const ViewTemplate> ScreenFrame::LoadTemplate(std::string_view key) {
    auto view = ViewLibrary::Current().LoadTemplate(key);
    if (!view) {
        throw std::runtime_error("cannot open a screen without its element template '" + std::string(key) + "'");
    }
    return view;
}

void ScreenFrame::OnClick(std::string_view name, std::function<void()> action) {
    RegisterClickAction(*_root, name, std::move(action), "of the screen \"" + GetGameObject().Name() + "\"");
}

void ScreenFrame::RegisterTutorialStage(int stage, std::function<void()> action) {
    CustomControls::TutorialManger::Instance().RegisterStageCallback(stage, std::move(action),
                                                                     GetGameObject().Lifetime());
}

// KeepAlive takes the shared pointer as a parameter, so its coroutine frame owns a reference until
// the task ends. Without it, a detached task could resume on a screen that has been freed.
void ScreenFrame::Launch(Engine::Task<void> task) { KeepAlive(Engine::SharedFrom(this), std::move(task)).Detach(); }

void ScreenFrame::RunOwned(Engine::Task<void> task) { GetGameObject().Run(std::move(task)); }

Engine::Timer ScreenFrame::Repeat(double seconds, std::function<void()> action) {
    // The interval is passed as the first delay too: Repeat(5, f) first calls f after 5 seconds,
    // not at once.
    return Engine::Loop::Current().GetScheduler().Every(seconds, std::move(action), seconds, Engine::TimeKind::Real,
                                                        GetGameObject().Lifetime());
}

void ScreenFrame::SetTitleBarValue(std::string text) {
    if (const auto titleBar = _root->Q("DialogTitleBar")) {
        SetLabelText(*titleBar, "DataValue", std::move(text));
    }
}

void ScreenFrame::AddEmptyPlaceholder(Element& container) {
    // Loaded on first use and kept, so a screen whose lists are never empty does not load it.
    if (!_emptyTemplate) {
        _emptyTemplate = LoadTemplate("Empty");
    }
    auto placeholder = Localization::Instantiate(*_emptyTemplate);
    placeholder->Style().SetFlexGrow(1);
    container.Add(std::move(placeholder));
}

}  // namespace Torvane::UI
