// AProgressIndicator: what a long operation of the host reports its progress to.
//
// The library gives the progress value no unit or range; the host passes an indicator to its
// own operations. ADebugProgressIndicator turns each report into a framework log line.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <string>

namespace Zorvane
{

class ZORVANEBASE_EXPORT AProgressIndicator
{
public:
    AProgressIndicator() = default;
    AProgressIndicator(const AProgressIndicator&) = default;
    AProgressIndicator& operator=(const AProgressIndicator&) = default;
    virtual ~AProgressIndicator();

    virtual void OnProgress(int nProgress, const std::string& strMessage) = 0;
};

}  // namespace Zorvane
