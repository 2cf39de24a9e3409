// How path text reaches the operating system.
//
// Paths are narrow text in the file-system code page, which is UTF-8 here. Before a path is
// parsed or handed to the system its text is checked strictly: overlong forms, surrogates and
// values above U+10FFFF are refused, as is a text longer than the system's limit of 2^31 - 1
// characters. Both "\" and "/" separate, so every "\" becomes "/" before the system sees the
// path. Everything that opens a file by an APath (the path operations, the framework log, the
// archive files, the images, the plug-in loader) goes through ToNativePath, with the whole text:
// APath::ToUtf8 ends at a zero byte and would name another file.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <string>

namespace Zorvane
{

// Throws std::system_error with std::errc::illegal_byte_sequence unless text is well-formed
// UTF-8, and with std::errc::invalid_argument when it is longer than 2^31 - 1 UTF-16 units.
ZORVANEBASE_EXPORT void CheckPathText(const std::string& text);

// The text checked as above, with every "\" turned into "/": the form the system is given.
// A text holding a zero byte throws std::system_error with std::errc::invalid_argument, as the
// system would read only the text before it.
ZORVANEBASE_EXPORT std::string ToNativePath(const std::string& text);

// ToNativePath as a result, for callers that treat a text naming no file as a plain failure:
// false (native left as it was) wherever ToNativePath would throw.
ZORVANEBASE_EXPORT bool TryNativePath(const std::string& text, std::string& native);

}  // namespace Zorvane
