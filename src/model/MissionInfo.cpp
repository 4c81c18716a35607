/*
 * Reads a day's mission record, in which only the date text may be absent or null.
 */
#include "src/model/MissionInfo.h"

namespace Torvane::Model {

// `datestamp` may also arrive as a number, which is kept as its decimal text.
MissionInfo::MissionInfo(const Json& json)
    : Datestamp(ReadTextOrNull(json, "datestamp")),
      Id(ReadInt(json, "id")),
      Stage1(ReadInt(json, "stage_1")),
      Stage2(ReadInt(json, "stage_2")),
      Stage3(ReadInt(json, "stage_3")),
      Stage4(ReadInt(json, "stage_4")),
      Star(ReadInt(json, "star")),
      UserId(ReadInt(json, "user_id")) {}

}  // namespace Torvane::Model
