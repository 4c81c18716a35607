/*
 * Reads one task; every number is required, while a missing or null title gives no text.
 */
#include "src/model/MissionTask.h"

namespace Torvane::Model {

// `current` is stored as sent, without clamping to `target`.
MissionTask::MissionTask(const Json& json)
    : Current(ReadInt(json, "current")),
      Id(ReadInt(json, "id")),
      IsReceived(ReadInt(json, "is_received")),
      Star(ReadInt(json, "star")),
      Target(ReadInt(json, "target")),
      TaskType(ReadInt(json, "task_type")),
      Title(ReadTextOrNull(json, "title")) {}

}  // namespace Torvane::Model
