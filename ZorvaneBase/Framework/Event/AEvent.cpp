/*
 * Gives AEvent its one out-of-line virtual member, the destructor.
 */
#include "ZorvaneBase/Framework/Event/AEvent.h"

namespace Zorvane
{

AEvent::~AEvent() = default;

}  // namespace Zorvane
