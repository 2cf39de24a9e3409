// AFileUtil: the program-wide paths and unique file names.
#include "ZorvaneBase/Framework/File/AFileUtil.h"

#include "ZorvaneBase/Framework/Text/AStringUtil.h"

namespace Zorvane
{

APath AFileUtil::s_ProgramPath;
// Static initialisers in other source files must not rely on this path being constructed yet.
APath AFileUtil::s_ModelLibraryPath("../library/model/", APath::CODE_TYPE_ANSI);

void AFileUtil::SetProgramPath(const APath& path)
{
    s_ProgramPath = path;
    s_ProgramPath.Normalize();
}

void AFileUtil::SetModelLibraryPath(const APath& path)
{
    s_ModelLibraryPath = path;
    s_ModelLibraryPath.Normalize();
}

// "mesh", "_" and "obj" give mesh_, the UUID, then .obj; an extension passed with its own dot
// would get two.
std::string AFileUtil::GetUniqeFileName(const std::string& first, const std::string& second,
                                        const std::string& extension)
{
    // No file is looked up or created, so uniqueness rests on the UUID alone.
    const std::string uuid = AStringUtil::NewUUID();
    return first + second + uuid + "." + extension;
}

}  // namespace Zorvane
