#pragma once

#include "engine/core/Event.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/TemplateContainer.h"
#include "engine/ui/ViewTemplate.h"
#include "src/ui/ScreenAudio.h"
#include "src/ui/custom_controls/PullRefreshScrollView.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Torvane::UI {

// The skeleton every overlay screen follows: a component beside the screen's UI document, opened
// with ScreenOpener. A screen fills in the hooks it needs; start-up runs them once, before the
// screen's first frame, in this order:
//
//   1. take the document's root element
//   2. LoadTemplates()
//   3. a click on "goBack" inside "DialogTitleBar" plays the button sound and closes the screen
//   4. RegisterActions()
//   5. a "dialog-scroll-view" in the view is wrapped for pull-to-refresh: Refresh(), LoadMore()
//   6. SubscribeData()
//   7. PrepareView()
//   8. RegisterTutorial()
//   9. LoadData()
//  10. InitAudio()
//
// Closing destroys the screen's object: the subscriptions made with Watch are dropped and the
// work started with RunOwned or Repeat stops. Loads started with Launch run to their end.
class ScreenFrame : public Engine::Component {
public:
    static constexpr int kListSafeOffset = 10;
    // The entries of one page of a paged list.
    static constexpr int kPageSize = 20;
    static constexpr std::string_view kButtonSound = "btn-ok";
    // The tutorial's next stage shows this long after a screen's data loaded.
    static constexpr double kTutorialDelayMs = 500;

    // Starts the screen's loading and returns at once.
    virtual void LoadData() {}

    // Plays the button sound once on the main camera's audio source, if it loaded.
    void PlayButtonSound();
    // Destroys the screen's object. A screen that tells others when it closes does it here.
    virtual void Close();
    // Lets timed work run with the screen: it never resumes once the screen is destroyed. The
    // controls a screen fills run their countdowns and picture loads on it.
    void RunOwned(Engine::Task<void> task);

    // The root of the screen's UI document: every look-up starts here, and every server call passes
    // it as the host element so that failures show over this screen.
    const std::shared_ptr<Engine::UI::TemplateContainer>& Root() const { return _root; }

protected:
    ScreenFrame() = default;

    virtual void LoadTemplates() {}
    virtual void RegisterActions() {}
    virtual void SubscribeData() {}
    // Empties the list containers and the like before the first load.
    virtual void PrepareView() {}
    virtual void RegisterTutorial() {}
    // The list was pulled down: reload what it shows.
    virtual void Refresh() { LoadData(); }
    // The list was pulled up past its end: append the next page.
    virtual void LoadMore() {}

    // Throws std::runtime_error when the template does not load (the view library logged why).
    static std::shared_ptr<const Engine::UI::ViewTemplate> LoadTemplate(std::string_view key);
    // Clicks on the named element of the view run `action`; a missing element is logged.
    void OnClick(std::string_view name, std::function<void()> action);
    // Keeps `handler` subscribed to `event` until the screen is destroyed.
    template <class... Args>
    void Watch(Engine::Event<Args...>& event, std::type_identity_t<std::function<void(Args...)>> handler) {
        _subscriptions.push_back(event.Subscribe(std::move(handler)));
    }
    // Draws every record a data manager cache announces until the screen is destroyed; a cleared
    // record (null) is not drawn.
    template <class T>
    void WatchRecord(Engine::Event<const std::shared_ptr<const T>&>& event,
                     std::type_identity_t<std::function<void(const T&)>> draw) {
        Watch(event, [draw = std::move(draw)](const std::shared_ptr<const T>& record) {
            if (record) {
                draw(*record);
            }
        });
    }
    // Registers a tutorial stage's action; it does nothing once this screen is gone.
    void RegisterTutorialStage(int stage, std::function<void()> action);

    // Lets a load run on by itself, to its end even if the screen closes meanwhile (its answer
    // then lands in elements that are no longer shown). The screen stays in memory until then.
    void Launch(Engine::Task<void> task);
    // Runs `action` every `seconds` of real time, first after `seconds`, until the screen is destroyed.
    Engine::Timer Repeat(double seconds, std::function<void()> action);

    // The figure beside the title bar's icon (the label "DataValue" of "DialogTitleBar").
    void SetTitleBarValue(std::string text);
    // Appends the placeholder of an empty list to `container`.
    void AddEmptyPlaceholder(Engine::UI::Element& container);
    // The pull-to-refresh wrapper of "dialog-scroll-view"; null when the view has none.
    CustomControls::PullRefreshScrollView* List() const { return _list.get(); }

    // Takes the main camera's audio source and loads the button sound and the screen's own sounds.
    Engine::Task<void> InitAudio();
    // The sounds the screen plays besides the button sound.
    virtual std::vector<std::string> Sounds() const { return {}; }
    // Plays one of them once, if it loaded.
    void PlaySound(std::string_view key) const;
    // Asks the tutorial for its next pending stage kTutorialDelayMs from now, while the screen lives.
    void ScheduleNextTutorialStage();

    void Start() final;
    void OnDestroy() final;

private:
    void WrapList();

    std::shared_ptr<Engine::UI::TemplateContainer> _root;
    std::unique_ptr<CustomControls::PullRefreshScrollView> _list;
    std::shared_ptr<const Engine::UI::ViewTemplate> _emptyTemplate;
    ScreenAudio _audio;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Torvane::UI
