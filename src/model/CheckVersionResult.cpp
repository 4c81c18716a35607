/*
 * Reads the version check's reply, parsing the offered version as a nested record.
 */
#include "src/model/CheckVersionResult.h"

namespace Torvane::Model {

CheckVersionResult::CheckVersionResult(const Json& json)
    : HasNewVersion(ReadBool(json, "has_new_version")), Version(ReadRecord<VersionInfo>(json, "version")) {}

}  // namespace Torvane::Model
