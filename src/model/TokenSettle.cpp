/*
 * Writes one token total as JSON; ordered_json keeps the members in the order written.
 */
#include "src/model/TokenSettle.h"

namespace Torvane::Model {

nlohmann::ordered_json TokenSettle::ToJson() const { return {{"symbol", Symbol}, {"balance", Balance}}; }

}  // namespace Torvane::Model
