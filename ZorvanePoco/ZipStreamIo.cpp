#include "ZorvanePoco/internal/ZipStreamIo.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

namespace Zorvane
{

namespace
{

// The size of each input window; reads at least this long bypass the windows.
constexpr std::size_t WindowSize = 64 * 1024;
// The output buffer is handed to the stream once it holds this much.
constexpr std::size_t FlushSize = 1024 * 1024;

// The target of a seek, or -1 when it would lie before the start.
std::int64_t Target(std::int64_t offset, int origin, std::uint64_t position, std::int64_t end)
{
    std::int64_t base = 0;
    switch (origin)
    {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = static_cast<std::int64_t>(position); break;
    case ZLIB_FILEFUNC_SEEK_END: base = end; break;
    default: return -1;
    }
    if (base < 0 || (offset < 0 && -offset > base))
        return -1;
    return base + offset;
}

// The table for an object of either side; every function catches what the stream throws.
template <class Side>
zlib_filefunc64_def FunctionsOf(Side* side)
{
    zlib_filefunc64_def functions{};
    functions.zopen64_file = [](voidpf opaque, const void*, int) -> voidpf { return opaque; };
    functions.ztell64_file = [](voidpf, voidpf s) -> ZPOS64_T {
        return static_cast<Side*>(s)->Tell();
    };
    functions.zseek64_file = [](voidpf, voidpf s, ZPOS64_T offset, int origin) -> long {
        try
        {
            return static_cast<Side*>(s)->Seek(static_cast<std::int64_t>(offset), origin) ? 0 : -1;
        }
        catch (...)
        {
            return -1;
        }
    };
    functions.zerror_file = [](voidpf, voidpf s) -> int {
        return static_cast<Side*>(s)->Bad() ? 1 : 0;
    };
    functions.opaque = side;
    return functions;
}

}  // namespace

// Input

ZipInputWindows::ZipInputWindows(std::istream& stream) : m_Stream(stream) {}

// Reads straight from the stream at a position: what was read, 0 at the end or on failure.
// Reading up to the end sets the failure state, which is cleared for the next seek; a broken
// stream stays broken.
static std::size_t ReadAt(std::istream& stream, std::uint64_t position, char* to, std::size_t size)
{
    if (stream.bad())
        return 0;
    stream.clear();
    stream.seekg(static_cast<std::streamoff>(position));
    if (stream.fail())
    {
        stream.clear(stream.rdstate() & std::ios::badbit);
        return 0;
    }
    stream.read(to, static_cast<std::streamsize>(size));
    const std::size_t got = static_cast<std::size_t>(stream.gcount());
    stream.clear(stream.rdstate() & std::ios::badbit);
    return got;
}

ZipInputWindows::Window* ZipInputWindows::WindowAtPosition()
{
    for (Window& window : m_Windows)
    {
        if (window.Holds(m_Position))
        {
            m_pLast = &window;
            return &window;
        }
    }
    return nullptr;
}

std::size_t ZipInputWindows::ReadThrough(char* to, std::size_t size)
{
    // The library asks for nothing, with no buffer, where a field is empty.
    if (size == 0)
        return 0;
    std::size_t done = 0;
    while (done < size && m_Position < m_End)
    {
        Window* window = WindowAtPosition();
        if (window == nullptr && size - done >= WindowSize)
        {
            const std::size_t got = ReadAt(m_Stream, m_Position, to + done, size - done);
            if (got < size - done)
                m_End = m_Position + got;
            done += got;
            m_Position += got;
            break;
        }
        if (window == nullptr)
        {
            window = m_pLast == &m_Windows[0] ? &m_Windows[1] : &m_Windows[0];
            m_pLast = window;
            if (!window->bytes)
                window->bytes.reset(new char[WindowSize]);
            window->length = ReadAt(m_Stream, m_Position, window->bytes.get(), WindowSize);
            if (window->length < WindowSize)
                m_End = m_Position + window->length;
            window->start = m_Position;
            if (window->length == 0)
                break;
        }
        const std::size_t offset = static_cast<std::size_t>(m_Position - window->start);
        const std::size_t n = std::min(size - done, window->length - offset);
        std::memcpy(to + done, window->bytes.get() + offset, n);
        done += n;
        m_Position += n;
    }
    return done;
}

bool ZipInputWindows::Seek(std::int64_t offset, int origin)
{
    std::int64_t end = -1;
    if (origin == ZLIB_FILEFUNC_SEEK_END && !m_Stream.bad())
    {
        m_Stream.clear();
        m_Stream.seekg(0, std::ios::end);
        end = static_cast<std::int64_t>(m_Stream.tellg());
        m_Stream.clear(m_Stream.rdstate() & std::ios::badbit);
    }
    const std::int64_t target = Target(offset, origin, m_Position, end);
    if (target < 0)
        return false;
    m_Position = static_cast<std::uint64_t>(target);
    return true;
}

// Output

ZipOutputBuffer::ZipOutputBuffer(std::ostream& stream) : m_Stream(stream)
{
    try
    {
        const std::streamoff start = stream.tellp();
        // A stream that cannot tell its position cannot seek either: the buffer then serves
        // every write in order and fails only where it would have to go back.
        m_Seekable = start >= 0;
        m_Position = m_Start = m_End = m_StreamPosition =
            m_Seekable ? static_cast<std::uint64_t>(start) : 0;
    }
    catch (...)
    {
        m_Failed = true;
    }
}

zlib_filefunc64_def ZipOutputBuffer::Functions()
{
    zlib_filefunc64_def functions = FunctionsOf(this);
    functions.zread_file = [](voidpf, voidpf, void*, uLong) -> uLong { return 0; };
    functions.zwrite_file = [](voidpf, voidpf s, const void* from, uLong size) -> uLong {
        try
        {
            return static_cast<uLong>(
                static_cast<ZipOutputBuffer*>(s)->Write(static_cast<const char*>(from), size));
        }
        catch (...)
        {
            return 0;
        }
    };
    functions.zclose_file = [](voidpf, voidpf s) -> int {
        return static_cast<ZipOutputBuffer*>(s)->Flush() ? 0 : -1;
    };
    return functions;
}

bool ZipOutputBuffer::Bad() const
{
    return m_Failed || m_Stream.bad();
}

void ZipOutputBuffer::Fail()
{
    m_Failed = true;
    try
    {
        m_Stream.setstate(std::ios::badbit);
    }
    catch (...)
    {
    }
}

std::size_t ZipOutputBuffer::Write(const char* from, std::size_t size)
{
    if (m_Failed || size == 0)
        return 0;
    // Only a write inside the buffered span or right after it joins the buffer; an empty
    // buffer starts wherever the write is.
    if (m_Bytes.empty())
        m_Start = m_Position;
    else if (m_Position < m_Start || m_Position - m_Start > m_Bytes.size())
    {
        if (m_Holding)
            m_Failed = true;
        if (!Flush())
            return 0;
        m_Start = m_Position;
    }
    const std::size_t offset = static_cast<std::size_t>(m_Position - m_Start);
    if (offset + size > m_Bytes.size())
        m_Bytes.resize(offset + size);
    std::memcpy(m_Bytes.data() + offset, from, size);
    m_Position += size;
    m_End = std::max(m_End, m_Position);
    if (!m_Holding && m_Bytes.size() >= FlushSize && m_Position == m_Start + m_Bytes.size() &&
        !Flush())
        return 0;
    return size;
}

bool ZipOutputBuffer::Seek(std::int64_t offset, int origin)
{
    const std::int64_t target =
        Target(offset, origin, m_Position, static_cast<std::int64_t>(m_End));
    if (target < 0)
        return false;
    m_Position = static_cast<std::uint64_t>(target);
    return true;
}

void ZipOutputBuffer::Hold()
{
    Flush();
    m_Holding = true;
}

bool ZipOutputBuffer::Release()
{
    m_Holding = false;
    m_End = std::max(m_End, m_Start + m_Bytes.size());
    return Flush();
}

bool ZipOutputBuffer::Flush()
{
    if (m_Failed)
        return false;
    if (m_Bytes.empty() || m_Holding)
        return true;
    try
    {
        if (m_StreamPosition != m_Start)
        {
            if (!m_Seekable)
                throw std::ios::failure("the stream cannot go back");
            m_Stream.seekp(static_cast<std::streamoff>(m_Start));
        }
        m_Stream.write(m_Bytes.data(), static_cast<std::streamsize>(m_Bytes.size()));
        // Through the stream's own buffer too: an entry counts as written only once the file
        // has taken it (a full disk shows here, not later where nobody can report it).
        m_Stream.flush();
        if (!m_Stream)
            throw std::ios::failure("the stream failed");
        m_StreamPosition = m_Start + m_Bytes.size();
        m_Start = m_StreamPosition;
        m_Bytes.clear();
        return true;
    }
    catch (...)
    {
        m_Failed = true;
        return false;
    }
}

}  // namespace Zorvane
