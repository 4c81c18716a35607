#pragma once

#include "src/model/JsonReader.h"
#include "src/model/VersionInfo.h"

namespace Torvane::Model {

// Whether the server offers this client a newer version. The offer is complete even when there
// is no newer version.
struct CheckVersionResult {
    explicit CheckVersionResult(const Json& json);

    bool HasNewVersion;
    VersionInfo Version;
};

}  // namespace Torvane::Model
