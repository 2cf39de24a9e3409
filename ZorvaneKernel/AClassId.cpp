#include "ZorvaneKernel/AClassId.h"

namespace Zorvane
{

AClassId::AClassId(const std::string& className, const AClassId* parent)
    : m_ClassName(className), m_pParent(parent)
{
}

AClassId::~AClassId() = default;

}  // namespace Zorvane
