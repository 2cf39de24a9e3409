// AFileUtil: the framework's two program-wide paths and unique file names.
//
// The program path is empty until the host sets it; the model-library path starts as
// "../library/model/". Both are unguarded process-wide values, to be set from one thread.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Framework/File/APath.h"

#include <string>

namespace Zorvane
{

class ZORVANEBASE_EXPORT AFileUtil
{
public:
    // Program-wide paths; the setters store the path, then normalise it.
    static const APath& GetProgramPath() { return s_ProgramPath; }
    static const APath& GetModelLibraryPath() { return s_ModelLibraryPath; }
    static void SetProgramPath(const APath& path);
    static void SetModelLibraryPath(const APath& path);

    // first + second + a new UUID + "." + extension, with no other separator.
    static std::string GetUniqeFileName(const std::string& first, const std::string& second,
                                        const std::string& extension);

private:
    static APath s_ProgramPath;
    static APath s_ModelLibraryPath;
};

}  // namespace Zorvane
