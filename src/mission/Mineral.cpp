/*
 * Supplies the mineral's own error line for a retired mineral without a holder.
 */
#include "src/mission/Mineral.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace Corvane {

void Mineral::OnHolderMissing() { engine::log::Error("Null reference while trying to reparent {0}", gameObject().Name()); }

}  // namespace Corvane
