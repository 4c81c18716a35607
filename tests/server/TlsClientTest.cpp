/*
 * Builds the client's services for tests that talk to a server over TLS. GameConfig and
 * DataManager keep state between tests, so both are reset at the start, at each change of build
 * and at the end.
 */
#include "tests/server/TlsClientTest.h"

#include "src/data/DataManager.h"
#include "src/data/GameConfig.h"
#include "src/utils/UtilsHttpClient.h"

namespace Torvane::Testing {

TlsClientTest::TlsClientTest()
    : settings(std::filesystem::path(TORVANE_ASSETS_DIR) / "settings.json"),
      device(directory / "data", settings.GetString("version"), "en-US"),
      preferences(directory / "data" / "prefs.json"),
      web(loop()) {
    UseBuild(false);
    Utils::UtilsHttpClient::Requests().Clear();
}

TlsClientTest::~TlsClientTest() {
    Data::DataManager::ResetForTests();
    Data::GameConfig::ResetForTests();
}

// The setting must change before the resets take effect on the next use, when the configuration is
// read afresh.
void TlsClientTest::UseBuild(bool debug) {
    settings.Set("debug", debug ? "true" : "false");
    Data::GameConfig::ResetForTests();
    Data::DataManager::ResetForTests();
}

void TlsClientTest::UseServer(const std::string& origin, const std::filesystem::path& caFile) {
    settings.Set("prod_origin", origin);
    settings.Set("dev_origin", origin);
    settings.Set("ca_file", caFile.string());
}

}  // namespace Torvane::Testing
