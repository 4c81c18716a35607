/*
 * Reads the offered version from JSON. Texts are optional, the release time is 64-bit, and both
 * update codes are stored as they come, unchecked.
 */
#include "src/model/VersionInfo.h"

namespace Torvane::Model {

VersionInfo::VersionInfo(const Json& json)
    : Version(ReadText(json, "version")),
      VersionLt(ReadText(json, "version_lt")),
      Platform(ReadText(json, "platform")),
      Channel(ReadText(json, "channel")),
      UpdateType(ReadInt(json, "update_type")),
      UpdateMode(ReadInt(json, "update_mode")),
      Content(ReadText(json, "content")),
      ReleaseAt(ReadLong(json, "release_at")),
      Url(ReadText(json, "url")) {}

}  // namespace Torvane::Model
