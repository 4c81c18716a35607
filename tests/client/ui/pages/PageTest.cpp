/*
 * Implements the fixture that lets page tests run whole scenes without a network. The constructor
 * registers the scenes and installs a responder that looks up scripted replies by endpoint path
 * and notes what was asked. Tests fill those tables with Answer, Refuse or AnswerEach, load a
 * scene with Enter, then act through Tap and TapAlert. Lookups start from the current scene at the
 * time of the call, so after a scene change the same helpers work on the new page.
 */
#include "tests/client/ui/pages/PageTest.h"

#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIDocument.h"
#include "src/data/DataManager.h"
#include "src/init/Scenes.h"
#include "src/ui/custom_controls/TutorialManger.h"
#include "src/ui/pages/Page.h"
#include "src/utils/UtilsFirebase.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "src/utils/UtilsTopon.h"

#include <algorithm>
#include <stdexcept>

namespace Torvane::Testing {
namespace {

using namespace Engine::UI;

const std::filesystem::path kAssets = TORVANE_ASSETS_DIR;

}  // namespace

// RecordingBackend receives the sounds member while audio is being built. Keep sounds declared
// before audio, so that its nullptr default has already been applied by then.
PageTest::PageTest()
    : audio(kAssets, RecordingBackend(sounds)), sprites(directory / "no-sprites"), views(kAssets / "ui") {
    Init::Scenes::Register(scenes);
    web.SetResponder([this](const Engine::WebRequest& request) {
        // Cuts off the host, so the tables are keyed by what follows it, such as
        // "/api/v1/user/info". A query string would be part of the key.
        const auto api = request.url.find("/api/");
        if (api == std::string::npos) {
            return Engine::WebResponse::Reply(404, "");  // pictures: none in these tests
        }
        const std::string path = request.url.substr(api);
        // Noted before the lookup, so refused and unanswered requests count as well.
        _requested.push_back(path);
        // A function set by AnswerEach wins over a fixed reply for the same path.
        if (const auto each = _answerEach.find(path); each != _answerEach.end()) {
            return each->second(PlainParameters(request));
        }
        const auto answer = _answers.find(path);
        if (answer == _answers.end()) {
            // Marks the test as failed but does not stop it; the page still gets a 404 to work
            // with.
            ADD_FAILURE() << "the page asked the server for " << path << ", which the test does not answer";
            return Engine::WebResponse::Reply(404, "");
        }
        return answer->second;
    });
    // Every test starts past the tutorial unless it asks for it.
    Data::DataManager::Instance().SetTutorialDone(16);
}

// These classes keep state outside the fixture, which would leak into the next test. The body runs
// before the members are destroyed, so the scenes and the test doubles still exist during the
// resets.
PageTest::~PageTest() {
    Utils::UtilsTopon::ResetForTests();
    Utils::UtilsFirebase::ResetForTests();
    UI::CustomControls::TutorialManger::ResetForTests();
}

void PageTest::Answer(const std::string& path, const Json& data) {
    // Without this an earlier AnswerEach for the path would go on hiding the new reply.
    _answerEach.erase(path);
    // Encrypted once here; the same reply then serves repeated requests until it is replaced.
    _answers[path] = EncryptedReply(data);
}

void PageTest::AnswerEach(const std::string& path, std::function<Engine::WebResponse(const Json& parameters)> answer) {
    _answerEach[path] = std::move(answer);
}

void PageTest::Refuse(const std::string& path, int error, const std::string& message) {
    _answerEach.erase(path);
    _answers[path] = EncryptedReply(Json::object(), error, message);
}

std::vector<std::string> PageTest::Requested() const { return _requested; }

int PageTest::RequestCount(std::string_view path) const {
    // Compares the whole recorded path, so a part of it counts nothing.
    return static_cast<int>(std::count(_requested.begin(), _requested.end(), path));
}

ClientTest::Json PageTest::Sent(std::string_view path) const {
    const auto& requests = web.Requests();
    // Searches from the newest request backwards, so after a repeated call the latest parameters
    // are returned.
    const auto last = std::find_if(requests.rbegin(), requests.rend(),
                                   [&](const Engine::WebRequest& request) { return request.url.ends_with(path); });
    if (last == requests.rend()) {
        ADD_FAILURE() << "nothing was sent to " << path;
        // An empty object lets the caller's checks go on after the failure is recorded.
        return Json::object();
    }
    Json plain = PlainParameters(*last);
    // Leaves just the endpoint's own parameters, so a test can compare the whole object. Erasing
    // an absent key does nothing, so a request without a token passes through too.
    for (const char* member : {"ts", "platform", "version", "deviceID", "lang", "request_id", "token"}) {
        plain.erase(member);
    }
    return plain;
}

// The empty lists are spelled Json::array() because bare braces would give null. PlayerRecord(0,
// 60, 10) is a player without tickets, with 60 diamonds and energy at its maximum of 10.
ClientTest::Json PageTest::PlayerRecord(int ticket, int diamonds, int energy) {
    return {{"id", 7},
            {"asset",
             {{"ticket", ticket},
              {"diamonds", diamonds},
              {"energy", energy},
              {"energy_settle_at", 0},
              {"energy_next_at", 0},
              {"energy_max", 10},
              {"fish_highest_score", 0}}},
            {"attr", {{"chest", 0}, {"damage", 1}, {"rate", 3}, {"token", 0}}},
            {"equip", {{"equip_id", 1}, {"equipments", Json::array()}, {"is_chest", 0}}},
            {"skill", {{"damage", 1}, {"damage_next_fee", 10}, {"rate", 1}, {"rate_next_fee", 10}}},
            {"notices", Json::array()}};
}

// The assets are fixed at 0, 60 and 10 and do not follow the record passed to AnswerHomeLoads.
ClientTest::Json PageTest::AccountRecord() {
    return {{"user", {{"avatar", ""}, {"nickname", "Ada"}, {"id", 7}}},
            {"user_assets", {{"ticket", 0}, {"diamonds", 60}, {"energy", 10}}},
            {"invite_code", "K7Q2M9XA"},
            {"address_map", Json::object()}};
}

// The version details are filled in even when hasNewVersion is false, so the flag is what tells
// the two replies apart.
ClientTest::Json PageTest::VersionReply(bool hasNewVersion, int updateType) {
    return {{"has_new_version", hasNewVersion},
            {"version",
             {{"version", "1.1.0"},
              {"version_lt", "1.1.0"},
              {"platform", "linuxplayer"},
              {"channel", "dev"},
              {"update_type", updateType},
              {"update_mode", 1},
              {"content", "Faster barrels"},
              {"release_at", 0},
              {"url", "https://torvane.test/download"}}}};
}

// Tests that end up in HomeScene need both replies, or the responder reports an unanswered path.
void PageTest::AnswerHomeLoads(const Json& player) {
    Answer("/api/v1/game/player_info", player);
    Answer("/api/v1/user/info", AccountRecord());
}

void PageTest::StoreToken() { Utils::UtilsPlayerPrefs::SetString("token", "tk-1"); }

void PageTest::Enter(std::string_view scene) {
    scenes.LoadScene(scene);
    // The change, the start of the page, its sounds and its first answers.
    RunSeconds(1);
}

std::shared_ptr<TemplateContainer> PageTest::Root() {
    const auto page = scenes.CurrentScene().Find(UI::Page::kObjectName);
    if (!page) {
        throw std::logic_error("the scene " + SceneName() + " has no page");
    }
    return page->GetComponent<UIDocument>()->RootPointer();
}

std::shared_ptr<TemplateContainer> PageTest::ScreenRoot(std::string_view name) {
    const auto object = scenes.CurrentScene().Find(std::string(name));
    if (!object) {
        throw std::logic_error("no screen " + std::string(name) + " is open");
    }
    return object->GetComponent<UIDocument>()->RootPointer();
}

bool PageTest::IsOpen(std::string_view name) {
    const auto object = scenes.CurrentScene().Find(std::string(name));
    // A destroyed object may still be found in the scene, so it has to be ruled out separately.
    return object && !object->IsDestroyed();
}

void PageTest::Tap(const Element& element) {
    auto panel = UIDocument::PanelOf(scenes.CurrentScene());
    // The bounds read on the next line come from the layout, so it must be brought up to date
    // first. The centre is then converted because the pointer calls take screen coordinates.
    panel->Refresh();
    const Point centre = panel->PanelToScreen(Centre(element.WorldBound()));
    panel->PointerDown(centre);
    panel->PointerUp(centre);
}

std::shared_ptr<UI::CustomControls::Alert> PageTest::TopAlert(const Element* over) {
    const auto alerts = (over ? *over : *Root()).Query<UI::CustomControls::Alert>();
    // The last match counts as the top one, which matters when alerts are stacked.
    return alerts.empty() ? nullptr : alerts.back();
}

std::string PageTest::AlertText(const Element* over) {
    const auto alert = TopAlert(over);
    if (!alert) {
        // Gives a failed comparison readable text instead of a null dereference. With an alert the
        // result looks like "TIPS / The ID token has expired".
        return "no alert";
    }
    return alert->Q<Label>("Title")->Text() + " / " + alert->Q<Label>("Content")->Text();
}

void PageTest::TapAlert(std::string_view button, const Element* over) {
    const auto alert = TopAlert(over);
    // ASSERT_TRUE returns from this helper alone; the calling test records the failure and carries
    // on.
    ASSERT_TRUE(alert) << "no alert to tap " << button << " on";
    Tap(*alert->Q(button));
}

void PageTest::RaiseVideoEvent(const Engine::Event<const Platform::AdEvent&>& event, const std::string& impressionId) {
    Platform::FakeRewardedVideoSdk::RaiseOnOwnThread(
        event, Platform::FakeRewardedVideoSdk::Impression(settings.GetString("ad_placement_id"), impressionId));
}

int PageTest::OneShots(const std::string& key) const {
    // Other playback of the same key is left out by the oneShot test.
    return static_cast<int>(std::count_if(sounds->Played().begin(), sounds->Played().end(),
                                          [&](const auto& played) { return played.oneShot && played.key == key; }));
}

}  // namespace Torvane::Testing
