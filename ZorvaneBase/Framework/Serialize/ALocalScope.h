// ALocalScope: installs a global locale for the lifetime of the scope.
//
// The constructor installs the given locale with std::locale::global and keeps the one it
// replaces; the destructor installs that one again. A named global locale also sets every
// category of the process locale (setlocale) to its name, so the process locale ends up at the
// previous global locale's name ("C" for the classic locale). A copy restores the same locale
// again when it ends. Not thread-safe: the locales are process-wide.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <locale>

namespace Zorvane
{

class ZORVANEBASE_EXPORT ALocalScope
{
public:
    explicit ALocalScope(std::locale loc);
    ~ALocalScope();

private:
    std::locale m_Previous;
};

}  // namespace Zorvane
