/*
 * Requires "mission" but tolerates absent lists; a list element that is not an object still
 * throws.
 */
#include "src/model/MissionResponse.h"

namespace Torvane::Model {

MissionResponse::MissionResponse(const Json& json)
    : Mission(ReadRecord<MissionInfo>(json, "mission")),
      Progress(ReadRecordsOrEmpty<MissionProgress>(json, "progress")),
      Tasks(ReadRecordsOrEmpty<MissionTask>(json, "tasks")) {}

}  // namespace Torvane::Model
