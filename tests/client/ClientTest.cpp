/*
 * Sets up the client's environment for a test and takes it down again. The constructor fills the
 * settings and makes the device and preferences, and the destructor resets the static wrappers and
 * stores, so that nothing they hold reaches the next test. UseBuild and UseCulture change the
 * environment midway and drop the singletons that may already have read the old one. The message
 * helpers use UtilsHttpClient's own codec, so a test can speak as the server.
 */
#include "tests/client/ClientTest.h"

#include "engine/ui/Element.h"
#include "engine/ui/Panel.h"
#include "src/data/DataManager.h"
#include "src/data/GameConfig.h"
#include "src/utils/UtilsFirebase.h"
#include "src/utils/UtilsHttpClient.h"
#include "src/utils/UtilsTopon.h"

namespace Torvane::Testing {
namespace {

std::filesystem::path DataDirectory(const TemporaryDirectory& directory) { return directory / "data"; }

}  // namespace

ClientTest::ClientTest()
    : settings(std::filesystem::path(TORVANE_ASSETS_DIR) / "settings.json"),
      device(std::make_unique<Engine::Device>(DataDirectory(directory), settings.GetString("version"), "en-US")),
      preferences(DataDirectory(directory) / "prefs.json") {
    settings.Set("dev_origin", kDevOrigin);
    UseBuild(false);
    // The record of requests is static, so entries of an earlier test would otherwise still be in
    // it.
    Utils::UtilsHttpClient::Requests().Clear();
}

ClientTest::~ClientTest() {
    // The wrappers are tied to this test's loop and services; the next test makes its own.
    Utils::UtilsTopon::ResetForTests();
    Utils::UtilsFirebase::ResetForTests();
    Data::DataManager::ResetForTests();
    Data::GameConfig::ResetForTests();
}

void ClientTest::UseBuild(bool debug) {
    settings.Set("debug", debug ? "true" : "false");
    Data::GameConfig::ResetForTests();
    Data::DataManager::ResetForTests();
}

void ClientTest::UseCulture(const std::string& culture) {
    // The old device goes before the new one is made on the same data directory, so the two never
    // hold its files together.
    device.reset();
    device = std::make_unique<Engine::Device>(DataDirectory(directory), settings.GetString("version"), culture);
    Data::DataManager::ResetForTests();
}

Engine::WebResponse ClientTest::EncryptedReply(const Json& data, int error, const std::string& message) {
    const Json reply = {
        {"error", error}, {"message", message}, {"data", {{"enc", Utils::UtilsHttpClient::EncodeStr(data)}}}};
    return Engine::WebResponse::Reply(200, reply.dump());
}

ClientTest::Json ClientTest::PlainParameters(const Engine::WebRequest& request) {
    const auto body = Json::parse(request.body);
    return Json::parse(Utils::UtilsHttpClient::DecodeStr(body.at("enc").get<std::string>()));
}

std::unique_ptr<Engine::NullAudioBackend> ClientTest::RecordingBackend(Engine::NullAudioBackend*& backend) {
    auto recording = std::make_unique<Engine::NullAudioBackend>();
    // The pointer is taken before ownership moves to the caller, and is good only while the new
    // owner lives.
    backend = recording.get();
    return recording;
}

bool ClientTest::Shown(const Engine::UI::Element& element) {
    if (auto* panel = element.GetPanel()) {
        panel->Refresh();
    }
    return element.IsVisibleInPanel();
}

}  // namespace Torvane::Testing
