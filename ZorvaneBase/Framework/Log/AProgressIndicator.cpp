#include "ZorvaneBase/Framework/Log/AProgressIndicator.h"

namespace Zorvane
{

AProgressIndicator::~AProgressIndicator() = default;

}  // namespace Zorvane
