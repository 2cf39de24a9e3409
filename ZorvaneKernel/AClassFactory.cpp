#include "ZorvaneKernel/AClassFactory.h"

namespace Zorvane
{

// The one definition of the factory's members and of its singleton for the process.
template class TObjectFactory<std::string, AObjectCreator>;
template class TSingleton<AClassFactory>;

AClassFactory::AClassFactory() = default;

AClassFactory::~AClassFactory() = default;

} // namespace Zorvane
