#include "ZorvaneKernel/AClassFactory.h"

namespace Zorvane
{

// The one definition of the factory's members for the process.
template class TObjectFactory<std::string, AObjectCreator>;

template <>
AClassFactory& TSingleton<AClassFactory>::Instance()
{
    static AClassFactory* const s_pInstance = new AClassFactory;
    return *s_pInstance;
}

AClassFactory::AClassFactory() = default;

AClassFactory::~AClassFactory() = default;

}  // namespace Zorvane
