/*
 * Reads one table entry; the prop number is cast unchecked, so 7 would stay 7 although PropType
 * names only 0 to 3.
 */
#include "src/model/PropParam.h"

namespace Torvane::Model {

PropParam::PropParam(const Json& json)
    : Prop(static_cast<PropType>(ReadInt(json, "prop"))),
      Duration(ReadLong(json, "duration")),
      Weight(ReadInt(json, "weight")) {}

}  // namespace Torvane::Model
