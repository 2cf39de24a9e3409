// ModuleFile: a look at a shared-library file before the system loader maps it.
//
// The loader maps a library's segments as its program headers describe them. A file cut short
// (a copy or a download that stopped) maps without complaint, and the process then faults on
// the first touch of a page past the file's end instead of seeing the load fail. Checking that
// the file holds every byte its headers name turns that into an ordinary load failure.
#pragma once

#include <string>

namespace qor::platform
{

// True when fileName is a 64-bit ELF file whose headers name bytes beyond its end; why then
// says what is missing. A name without a "/" (searched for by the loader), a file that cannot be
// read and a file that is no 64-bit ELF are left to the loader's own checks: false.
bool moduleFileIsCut(const std::string& fileName, std::string& why);

}  // namespace qor::platform
