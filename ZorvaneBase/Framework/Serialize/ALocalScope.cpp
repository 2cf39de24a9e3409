/*
 * Swaps the global locale, then restores it.
 */
#include "ZorvaneBase/Framework/Serialize/ALocalScope.h"

namespace Zorvane
{

// global() returns the locale it replaces.
ALocalScope::ALocalScope(std::locale loc) : m_Previous(std::locale::global(loc)) {}

ALocalScope::~ALocalScope()
{
    // Nested scopes must end innermost first.
    std::locale::global(m_Previous);
}

}  // namespace Zorvane
