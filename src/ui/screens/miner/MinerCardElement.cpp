/*
 * Constructs the card face, passing one name for both base arguments.
 */
#include "src/ui/screens/miner/MinerCardElement.h"

namespace Torvane::UI {

MinerCardElement::MinerCardElement() : TemplateControl(kTypeName, kTypeName) {}

}  // namespace Torvane::UI
