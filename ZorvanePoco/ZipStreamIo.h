// The file functions through which the zip reader and writer reach their standard streams.
//
// The zip library opens, reads, writes and seeks through a table of functions; these tables
// lead it to a stream the caller already opened. "Opening" hands back that stream and
// "closing" leaves it open: the stream belongs to whoever made it. No function lets an
// exception out; a stream that throws counts as failing.
#pragma once

#include <minizip/ioapi.h>

#include <iosfwd>

namespace Zorvane
{

zlib_filefunc64_def ZipInputFunctions(std::istream& stream);
zlib_filefunc64_def ZipOutputFunctions(std::ostream& stream);

} // namespace Zorvane
