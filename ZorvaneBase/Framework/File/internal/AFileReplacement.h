// AFileReplacement: the new content of a file, written beside it and put in its place only once
// all of it is written, so that a write that fails part-way (a full disk, a file-size limit)
// leaves the earlier file exactly as it was.
//
//     AFileReplacement file(native);                  // native from ToNativePath
//     if (file.IsOpen() && file.Write(data, size) && file.Commit()) { ... }
//     // otherwise nothing changed, and the temporary file is gone
// The content goes into a new file of a random name in the target's directory (created
// exclusively, close-on-exec); Commit writes it through to the disk, closes it and renames it
// over the target. Until then, and whenever a step fails, the target is untouched; an object
// destroyed without a successful Commit removes its temporary file.
//
// What the target is decides the rest:
// - missing: the new file gets the mode a plain create gives (0666 less the umask);
// - a regular file: it is replaced, and the new file keeps its permission bits; a file the
//   caller may not write is refused, as a plain write would be;
// - a link: the link itself is replaced by the file, never written through;
// - a directory: refused;
// - a device or FIFO: it has no content to keep, so it is opened and written in place; a FIFO
//   without a reader is refused rather than waited for.
// With CREATE_NEW an existing target of any kind is refused, and Commit never replaces one that
// appears meanwhile.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Framework/File/internal/AFileDescriptor.h"

#include <cstddef>
#include <string>

namespace Zorvane
{

class ZORVANEBASE_EXPORT AFileReplacement
{
public:
    enum Mode
    {
        REPLACE,    // the target, if any, is replaced
        CREATE_NEW  // the target must not exist
    };

    // Opens the file the content is written to; IsOpen() tells whether that worked (errno
    // set when not).
    explicit AFileReplacement(const std::string& native, Mode mode = REPLACE);
    // Abandons the content unless Commit succeeded.
    ~AFileReplacement();
    AFileReplacement(const AFileReplacement&) = delete;
    AFileReplacement& operator=(const AFileReplacement&) = delete;

    bool IsOpen() const { return m_File.IsOpen(); }
    // The descriptor the content is written to (-1 when not open). A caller may write through
    // it (or through a duplicate of it) instead of Write; it stays owned by this object.
    int Descriptor() const { return m_File.Get(); }

    // Appends the bytes; false when not open or when a write fails, after which Commit fails.
    bool Write(const void* data, std::size_t size);
    // The permission bits the new file gets in place of the ones chosen at opening.
    bool SetPermissions(unsigned permissions);
    // Puts the content in place of the target: false (the target untouched, the temporary file
    // removed) when not open, after a failed Write, or when writing through to the disk,
    // closing or renaming fails.
    bool Commit();
    // Removes the temporary file (closes the target written in place) without changing the
    // target.
    void Abandon();

private:
    AFileDescriptor m_Directory;  // the target's directory: every name below is relative to it
    AFileDescriptor m_File;
    std::string m_Name;       // the target's name in its directory
    std::string m_Temporary;  // the temporary file's name; empty when written in place
    Mode m_Mode;
    bool m_Failed = false;
};

}  // namespace Zorvane
