// ADebugProgressIndicator: reports progress as LOG_INFO events, "message: value", which the
// framework log writes as "INFO>> message: value" once it has a file and the event switch is on.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Framework/Log/AProgressIndicator.h"

#include <string>

namespace Zorvane
{

class ZORVANEBASE_EXPORT ADebugProgressIndicator : public AProgressIndicator
{
public:
    ADebugProgressIndicator() = default;
    ADebugProgressIndicator(const ADebugProgressIndicator&) = default;
    ADebugProgressIndicator& operator=(const ADebugProgressIndicator&) = default;
    ~ADebugProgressIndicator() override;

    void OnProgress(int nProgress, const std::string& strMessage) override;
};

}  // namespace Zorvane
