// How the zip reader and writer reach the standard streams their callers opened.
//
// The reader reads through windows of the stream; the writer hands the zip library a table of
// file functions that leads it to the stream: "opening" hands back that stream and "closing"
// leaves it open, for the stream belongs to whoever made it. No function lets an exception
// out; a stream that throws counts as failing.
//
// Both sides keep a little of the stream in memory, because zip access jumps about: a reader
// goes back and forth between the central directory and the entries (and every seek would
// drop the stream's own buffer), a writer goes back to complete each entry's header once its
// data is written.
#pragma once

#include <minizip/ioapi.h>

#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <vector>

namespace Zorvane
{

// Reads through two windows of the stream, each refilled from the stream when a read falls
// outside both (the one not used last is replaced).
class ZipInputWindows
{
public:
    explicit ZipInputWindows(std::istream& stream);

    std::size_t Read(char* to, std::size_t size)
    {
        // Header fields are read a byte or a few at a time, mostly from the last window used.
        const Window& last = *m_pLast;
        if (size != 0 && last.Holds(m_Position) && size <= last.length - (m_Position - last.start))
        {
            std::memcpy(to, last.bytes.get() + (m_Position - last.start), size);
            m_Position += size;
            return size;
        }
        return ReadThrough(to, size);
    }
    // false for a position before the start or a stream whose end cannot be found.
    bool Seek(std::int64_t offset, int origin);
    std::uint64_t Tell() const { return m_Position; }

private:
    struct Window
    {
        bool Holds(std::uint64_t position) const
        {
            return position >= start && position - start < length;
        }

        std::unique_ptr<char[]> bytes;  // allocated on first use, never cleared
        std::uint64_t start = 0;
        std::size_t length = 0;
    };
    std::size_t ReadThrough(char* to, std::size_t size);
    // The window holding the current position, or null.
    Window* WindowAtPosition();

    std::istream& m_Stream;
    std::uint64_t m_Position = 0;
    // Where the stream was found to end; reads from there on fail without asking it again.
    std::uint64_t m_End = UINT64_MAX;
    Window m_Windows[2];
    Window* m_pLast = &m_Windows[0];
};

// Writes through a buffer that collects everything from one position on; writes into the
// buffered span (such as a header completed after its data) stay in memory until Flush.
class ZipOutputBuffer
{
public:
    explicit ZipOutputBuffer(std::ostream& stream);

    zlib_filefunc64_def Functions();

    std::size_t Write(const char* from, std::size_t size);
    bool Seek(std::int64_t offset, int origin);
    std::uint64_t Tell() const { return m_Position; }
    bool Bad() const;
    // Marks the zip as failed, on the stream too, so that its owner does not take the file.
    void Fail();
    // Hands the buffered bytes to the stream; false when the stream failed, now or before.
    bool Flush();
    // From Hold on, every write stays in the buffer (Flush keeps it there) until Release, so
    // that the last records can be completed before anything of them reaches the stream. A
    // write that would have to go back before the held bytes fails.
    void Hold();
    std::vector<char>& Held() { return m_Bytes; }
    std::uint64_t HeldStart() const { return m_Start; }
    bool Release();

private:
    std::ostream& m_Stream;
    bool m_Seekable = true;
    std::uint64_t m_Position = 0;
    std::uint64_t m_Start = 0;           // the stream position of the first buffered byte
    std::uint64_t m_End = 0;             // the end of everything written so far
    std::uint64_t m_StreamPosition = 0;  // where the stream's next write goes
    std::vector<char> m_Bytes;
    bool m_Failed = false;
    bool m_Holding = false;
};

}  // namespace Zorvane
