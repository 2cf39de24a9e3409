#include "ZorvanePoco/ZipStreamIo.h"

#include <istream>
#include <ostream>

namespace Zorvane
{

namespace
{

// Positioning differs between the two directions only in the member names.
struct InputSide
{
    using Stream = std::istream;
    static std::streampos Tell(Stream& s) { return s.tellg(); }
    static void Seek(Stream& s, std::streamoff offset, std::ios::seekdir dir) { s.seekg(offset, dir); }
};

struct OutputSide
{
    using Stream = std::ostream;
    static std::streampos Tell(Stream& s) { return s.tellp(); }
    static void Seek(Stream& s, std::streamoff offset, std::ios::seekdir dir) { s.seekp(offset, dir); }
};

voidpf ZCALLBACK Open(voidpf opaque, const void*, int)
{
    return opaque;
}

int ZCALLBACK Close(voidpf, voidpf)
{
    return 0;
}


uLong ZCALLBACK Read(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto& in = *static_cast<std::istream*>(stream);
    try
    {
        in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(size));
        return static_cast<uLong>(in.gcount());
    }
    catch (...)
    {
        return 0;
    }
}

uLong ZCALLBACK Write(voidpf, voidpf stream, const void* buffer, uLong size)
{
    auto& out = *static_cast<std::ostream*>(stream);
    try
    {
        out.write(static_cast<const char*>(buffer), static_cast<std::streamsize>(size));
        return out ? size : 0;
    }
    catch (...)
    {
        return 0;
    }
}

// A read that ran into the end leaves the failure state set; positioning starts afresh, but
// never revives a broken stream.
template <class Side>
bool Ready(typename Side::Stream& s)
{
    if (s.bad())
        return false;
    s.clear();
    return true;
}

// Only a broken stream is an error: reading up to the end sets the failure state as well.
template <class Side>
int ZCALLBACK Error(voidpf, voidpf stream)
{
    return static_cast<typename Side::Stream*>(stream)->bad() ? 1 : 0;
}

template <class Side>
ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream)
{
    auto& s = *static_cast<typename Side::Stream*>(stream);
    try
    {
        if (!Ready<Side>(s))
            return static_cast<ZPOS64_T>(-1);
        const std::streamoff position = Side::Tell(s);
        return position < 0 ? static_cast<ZPOS64_T>(-1) : static_cast<ZPOS64_T>(position);
    }
    catch (...)
    {
        return static_cast<ZPOS64_T>(-1);
    }
}

template <class Side>
long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto& s = *static_cast<typename Side::Stream*>(stream);
    std::ios::seekdir dir = std::ios::beg;
    switch (origin)
    {
    case ZLIB_FILEFUNC_SEEK_SET: dir = std::ios::beg; break;
    case ZLIB_FILEFUNC_SEEK_CUR: dir = std::ios::cur; break;
    case ZLIB_FILEFUNC_SEEK_END: dir = std::ios::end; break;
    default: return -1;
    }
    try
    {
        if (!Ready<Side>(s))
            return -1;
        // Offsets from the current position or the end come as unsigned two's complement.
        Side::Seek(s, static_cast<std::streamoff>(offset), dir);
        return s.fail() ? -1 : 0;
    }
    catch (...)
    {
        return -1;
    }
}

template <class Side>
zlib_filefunc64_def Functions(typename Side::Stream& stream)
{
    zlib_filefunc64_def functions{};
    functions.zopen64_file = &Open;
    functions.zread_file = &Read;
    functions.zwrite_file = &Write;
    functions.ztell64_file = &Tell<Side>;
    functions.zseek64_file = &Seek<Side>;
    functions.zclose_file = &Close;
    functions.zerror_file = &Error<Side>;
    functions.opaque = &stream;
    return functions;
}

} // namespace

zlib_filefunc64_def ZipInputFunctions(std::istream& stream)
{
    return Functions<InputSide>(stream);
}

zlib_filefunc64_def ZipOutputFunctions(std::ostream& stream)
{
    return Functions<OutputSide>(stream);
}

} // namespace Zorvane
