// ModuleFile: a shared-library file opened and checked before the system loader maps it.
//
// A name holding a "/" names a file. It is opened here without blocking (a plain open of a FIFO
// waits for a writer forever) and checked on its descriptor: it must be a regular file, and a
// 64-bit ELF file must hold every byte its headers name (a file cut short, a copy or a download
// that stopped, maps without complaint and the process then faults on the first touch of a page
// past the file's end). The loader is then handed a name that reaches the checked descriptor, so
// it maps the very file that was checked, whatever the path names by then. A name without a "/"
// is searched for by the loader and passed on as it is. A name holding a zero byte is refused:
// the system would read only the text before it.
//     const ModuleFile file(name);
//     if (!file.refusal().empty()) ...                  // e.g. "not a regular file"
//     void* module = dlopen(file.loaderName().c_str(), flags);
//     const std::string why = file.callerText(dlerror());  // names `name`, not the descriptor
//
// The loader keeps the name it was handed as the library's own: dladdr and debuggers report it,
// and "$ORIGIN" in the library's run path names /proc/self/fd, so dependencies that are found
// only beside the library through "$ORIGIN" are not found. The name also carries the file's
// device and inode, so a library still loaded under the name of an earlier descriptor with the
// same number is only found again when it is this same file.
#pragma once

#include <string>

namespace qor::platform
{

class ModuleFile
{
public:
    explicit ModuleFile(const std::string& fileName);
    ~ModuleFile();
    ModuleFile(const ModuleFile&) = delete;
    ModuleFile& operator=(const ModuleFile&) = delete;

    // Why the file may not be handed to the loader; empty when it may.
    const std::string& refusal() const { return mRefusal; }
    // The name to hand the loader: one that reaches the checked file, or the file name itself
    // when the loader searches for it.
    const std::string& loaderName() const { return mLoaderName; }
    // A report of the loader with the loader's name of the file replaced by the caller's.
    std::string callerText(const std::string& text) const;

private:
    std::string mFileName;
    std::string mLoaderName;
    std::string mRefusal;
    int mFd;
};

}  // namespace qor::platform
