#pragma once

#include "src/model/JsonReader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::Model {

// The client version the server offers, with what the update alert shows.
struct VersionInfo {
    explicit VersionInfo(const Json& json);

    std::optional<std::string> Version;
    std::optional<std::string> VersionLt;
    std::optional<std::string> Platform;
    std::optional<std::string> Channel;
    // 2: a forced update, which the player cannot decline.
    std::int32_t UpdateType;
    std::int32_t UpdateMode;
    // The release notes.
    std::optional<std::string> Content;
    std::int64_t ReleaseAt;
    // The page the update button opens.
    std::optional<std::string> Url;
};

}  // namespace Torvane::Model
