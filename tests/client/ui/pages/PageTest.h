#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteLibrary.h"
#include "engine/ui/TemplateContainer.h"
#include "engine/ui/ViewLibrary.h"
#include "platform/FakeIdentityService.h"
#include "platform/FakeRewardedVideoSdk.h"
#include "platform/RecordingBrowser.h"
#include "src/ui/custom_controls/Alert.h"
#include "tests/client/ClientTest.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Testing {

// The pages as they ship, on the virtual clock: the client's scenes, the shipped views, templates,
// style sheets and sounds (played by a recording backend), a recording browser, the test doubles of
// the identity service and the ad SDK behind the client's wrappers, and a game server that answers
// each endpoint path as the test says.
class PageTest : public ClientTest {
protected:
    PageTest();
    ~PageTest() override;

    // From now on requests to `path` are accepted with `data`, or refused with an error.
    void Answer(const std::string& path, const Json& data);
    void Refuse(const std::string& path, int error, const std::string& message);
    // From now on requests to `path` get what `answer` makes of their plain parameters.
    void AnswerEach(const std::string& path, std::function<Engine::WebResponse(const Json& parameters)> answer);
    // The paths requested so far, in order.
    std::vector<std::string> Requested() const;
    int RequestCount(std::string_view path) const;
    // The parameters of the last request to `path`, without the envelope's and the token.
    Json Sent(std::string_view path) const;

    // A player's record as "player_info" sends it.
    static Json PlayerRecord(int ticket, int diamonds, int energy);
    static Json AccountRecord();
    static Json VersionReply(bool hasNewVersion, int updateType = 1);
    // Answers the home page's loads with `player`.
    void AnswerHomeLoads(const Json& player);
    void StoreToken();

    // Loads a scene and runs frames until its page has started and its loads have been answered.
    void Enter(std::string_view scene);
    std::string SceneName() { return scenes.CurrentScene().Name(); }
    // The root of the page on "UIDocument" in the current scene.
    std::shared_ptr<Engine::UI::TemplateContainer> Root();
    // The root of the open screen of that name (the last one opened); throws when none is open.
    std::shared_ptr<Engine::UI::TemplateContainer> ScreenRoot(std::string_view name);
    bool IsOpen(std::string_view name);
    template <class T>
    std::shared_ptr<T> Screen(std::string_view name) {
        return scenes.CurrentScene().Find(std::string(name))->GetComponent<T>();
    }
    // The named element of the page; fails the test when the page has none.
    template <class T = Engine::UI::Element>
    std::shared_ptr<T> Find(std::string_view name) {
        auto found = Root()->Q<T>(name);
        EXPECT_TRUE(found) << "the page has no element \"" << name << "\"";
        return found;
    }
    // Lays the panel out, then presses and releases at the centre of the element.
    void Tap(const Engine::UI::Element& element);
    void Tap(std::string_view name) { Tap(*Find(name)); }
    // The alert shown last over the page (or over the screen `over`), or null; its title and text.
    std::shared_ptr<UI::CustomControls::Alert> TopAlert(const Engine::UI::Element* over = nullptr);
    std::string AlertText(const Engine::UI::Element* over = nullptr);
    // Taps the top alert's button of that name ("ConfirmButton", "CancelButton", ...).
    void TapAlert(std::string_view button, const Engine::UI::Element* over = nullptr);
    // The ad SDK's event of the placement's video `impressionId`, raised on the SDK's own thread.
    void RaiseVideoEvent(const Engine::Event<const Platform::AdEvent&>& event, const std::string& impressionId);
    // How often the sound `key` was played once.
    int OneShots(const std::string& key) const;

    Engine::NullAudioBackend* sounds = nullptr;
    Engine::Audio audio;
    Engine::SpriteLibrary sprites;
    Engine::UI::ViewLibrary views;
    Engine::SceneManager scenes;
    Platform::RecordingBrowser browser;
    Platform::FakeIdentityService identity;
    Platform::FakeRewardedVideoSdk videos;

private:
    std::map<std::string, Engine::WebResponse, std::less<>> _answers;
    std::map<std::string, std::function<Engine::WebResponse(const Json&)>, std::less<>> _answerEach;
    std::vector<std::string> _requested;
};

}  // namespace Torvane::Testing
