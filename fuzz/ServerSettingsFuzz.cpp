#include "fuzz/FuzzSupport.h"
#include "server/ServerSettings.h"
#include "src/model/FormatError.h"
#include "src/model/GameParam.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The dev server's settings file, which its operator edits by hand, as the server reads it at
// start. The game parameters of settings it accepts are sent to every client, which must be able
// to read them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Torvane::DevServer::ServerSettings;
    Torvane::Fuzz::Quiet();
    const auto file = Torvane::Fuzz::WriteScratchFile("devserver-settings.json", Torvane::Fuzz::AsText(data, size));
    try {
        const ServerSettings settings = ServerSettings::Load(file);
        try {
            Torvane::Model::GameParam::FromJsonText(settings.GameParam().dump());
        } catch (const Torvane::Model::FormatError& error) {
            Torvane::Fuzz::Require(false, std::string("the client reads the game parameters: ") + error.what());
        }
    } catch (const Torvane::DevServer::ServerSettingsError&) {
        // Settings the server cannot run on are refused at start, naming the member.
    }
    return 0;
}
