#include "ZorvaneBase/Util/QorStringUtil.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace qor
{

namespace
{

// tolower / toupper are defined for unsigned char values only; bytes above 0x7F must not reach
// them as negative numbers.
char lowerByte(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
char upperByte(char c)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Entries to reserve for a token list: one per allowed split plus the rest (ten when
// unlimited), but never more than the text could yield, so a huge limit allocates nothing
// extra.
std::size_t tokenReserve(unsigned int maxSplits, std::size_t textSize)
{
    const std::size_t wanted = maxSplits ? std::size_t(maxSplits) + 1 : 10;
    return std::min(wanted, textSize + 1);
}

}  // namespace

// Trimming

void StringUtil::trim(std::string& str, bool left, bool right)
{
    static const std::string blanks = " \t\r";
    if (right)
        str.erase(str.find_last_not_of(blanks) + 1);  // npos + 1 == 0: all blank, all gone
    if (left)
        str.erase(0, str.find_first_not_of(blanks));
}

// Splitting

std::vector<std::string> StringUtil::split(const std::string& str, const std::string& delims,
                                           unsigned int maxSplits, bool preserveDelims)
{
    std::vector<std::string> ret;
    ret.reserve(tokenReserve(maxSplits, str.size()));

    std::size_t start = 0;
    unsigned int numSplits = 0;
    do
    {
        const std::size_t pos = str.find_first_of(delims, start);
        if (pos == start)
        {
            // A delimiter run at the very start: nothing to emit, but the pass still counts.
        }
        else if (pos == std::string::npos || (maxSplits && numSplits == maxSplits))
        {
            ret.push_back(str.substr(start));
            break;
        }
        else
        {
            ret.push_back(str.substr(start, pos - start));
            if (preserveDelims)
            {
                const std::size_t runEnd = str.find_first_not_of(delims, pos);
                ret.push_back(str.substr(pos, runEnd == std::string::npos ? std::string::npos
                                                                          : runEnd - pos));
            }
        }
        start = str.find_first_not_of(delims, pos + 1);
        ++numSplits;
    } while (start != std::string::npos);
    return ret;
}

std::vector<std::string> StringUtil::tokenise(const std::string& str,
                                              const std::string& singleDelims,
                                              const std::string& doubleDelims,
                                              unsigned int maxSplits)
{
    std::vector<std::string> ret;
    ret.reserve(tokenReserve(maxSplits, str.size()));

    const std::string delims = singleDelims + doubleDelims;
    std::size_t start = 0;
    unsigned int numSplits = 0;
    bool inQuote = false;
    char quote = 0;
    do
    {
        const std::size_t pos = inQuote ? str.find(quote, start) : str.find_first_of(delims, start);
        if (pos == start)
        {
            // A quote character where a token would begin opens a quoted token.
            if (doubleDelims.find(str[pos]) != std::string::npos)
            {
                inQuote = true;
                quote = str[pos];
            }
        }
        else if (pos == std::string::npos || (maxSplits && numSplits == maxSplits))
        {
            ret.push_back(str.substr(start));
            break;
        }
        else
        {
            inQuote = false;
            ret.push_back(str.substr(start, pos - start));
        }
        start = pos + 1;
        if (!inQuote)
            start = str.find_first_not_of(singleDelims, start);
        ++numSplits;
    } while (start != std::string::npos);
    return ret;
}

// Case

void StringUtil::toLowerCase(std::string& str)
{
    std::transform(str.begin(), str.end(), str.begin(), lowerByte);
}

void StringUtil::toUpperCase(std::string& str)
{
    std::transform(str.begin(), str.end(), str.begin(), upperByte);
}

void StringUtil::toTitleCase(std::string& str)
{
    for (std::size_t i = 0; i < str.size(); ++i)
        if (i == 0 || str[i - 1] == ' ')
            str[i] = upperByte(str[i]);
}

// Tests

namespace
{

// Compares the pattern with the text from offset on.
bool partEquals(const std::string& str, std::size_t offset, const std::string& pattern,
                bool lowerCase)
{
    if (!lowerCase)
        return str.compare(offset, pattern.size(), pattern) == 0;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (lowerByte(str[offset + i]) != lowerByte(pattern[i]))
            return false;
    return true;
}

}  // namespace

bool StringUtil::startsWith(const std::string& str, const std::string& pattern, bool lowerCase)
{
    if (pattern.empty() || pattern.size() > str.size())
        return false;
    return partEquals(str, 0, pattern, lowerCase);
}

bool StringUtil::endsWith(const std::string& str, const std::string& pattern, bool lowerCase)
{
    if (pattern.empty() || pattern.size() > str.size())
        return false;
    return partEquals(str, str.size() - pattern.size(), pattern, lowerCase);
}

bool StringUtil::match(const std::string& str, const std::string& pattern, bool caseSensitive)
{
    std::string text = str;
    std::string pat = pattern;
    if (!caseSensitive)
    {
        toLowerCase(text);
        toLowerCase(pat);
    }

    std::size_t t = 0, p = 0;
    std::size_t lastWildcard = std::string::npos;
    while (t < text.size() && p < pat.size())
    {
        if (pat[p] == '*')
        {
            lastWildcard = p;
            ++p;
            if (p == pat.size())
                t = text.size();
            else
                while (t < text.size() && text[t] != pat[p])
                    ++t;
        }
        else if (pat[p] == text[t])
        {
            ++p;
            ++t;
        }
        else if (lastWildcard != std::string::npos)
        {
            // Back to the '*' once; the text cursor has moved on since it was last used, so
            // this always ends.
            p = lastWildcard;
            lastWildcard = std::string::npos;
        }
        else
        {
            return false;
        }
    }
    return t == text.size() && p == pat.size();
}

// Replacing

const std::string StringUtil::replaceAll(const std::string& source, const std::string& replaceWhat,
                                         const std::string& replaceWithWhat)
{
    // An empty search text would be found at every position forever.
    if (replaceWhat.empty())
        return source;
    std::string result = source;
    std::size_t pos = 0;
    while ((pos = result.find(replaceWhat, pos)) != std::string::npos)
    {
        result.replace(pos, replaceWhat.size(), replaceWithWhat);
        pos += replaceWithWhat.size();
    }
    return result;
}

// Paths as text

std::string StringUtil::standardisePath(const std::string& init)
{
    std::string path = init;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

std::string StringUtil::normalizeFilePath(const std::string& init, bool makeLowerCase)
{
    // The output is never longer than the input: short paths work in a stack buffer.
    constexpr std::size_t kStackBufferSize = 1024;
    char stackBuffer[kStackBufferSize];
    const std::size_t n = init.size();
    std::unique_ptr<char[]> heapBuffer;
    char* out = stackBuffer;
    if (n >= kStackBufferSize)
    {
        heapBuffer.reset(new char[n + 1]);
        out = heapBuffer.get();
    }

    // The byte at i, or 0 (no character) past the end.
    const auto at = [&](std::size_t i) { return i < n ? init[i] : '\0'; };

    std::size_t in = 0, len = 0, protectedLen = 0;
    while (in < n)
    {
        const char c = init[in];
        if (isSeparator(c))
        {
            ++in;
            continue;
        }
        if (c == '.' && isSeparator(at(in + 1)))
        {
            in += 2;
            continue;
        }
        if (c == '.' && at(in + 1) == '.' && isSeparator(at(in + 2)))
        {
            if (len > protectedLen)
            {
                // Drop the last directory, with its slash.
                --len;
                while (len > protectedLen && out[len - 1] != '/')
                    --len;
                in += 3;
                continue;
            }
            // A ".." above the start stays, and nothing later removes it.
            protectedLen += 3;
        }
        // Copy one name, up to and including the separator that ends it.
        while (in < n)
        {
            const char b = init[in++];
            if (isSeparator(b))
            {
                out[len++] = '/';
                break;
            }
            out[len++] = makeLowerCase ? lowerByte(b) : b;
        }
    }
    // The text ends at the first NUL byte, as a C string would.
    return std::string(out, std::find(out, out + len, '\0'));
}

void StringUtil::splitFilename(const std::string& qualifiedName, std::string& outBasename,
                               std::string& outPath)
{
    std::string path = qualifiedName;
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
    {
        outPath.clear();
        outBasename = path;
    }
    else
    {
        outBasename = path.substr(slash + 1);
        outPath = path.substr(0, slash + 1);
    }
}

void StringUtil::splitBaseFilename(const std::string& fullName, std::string& outBasename,
                                   std::string& outExtention)
{
    // Both parts are taken before either output is written, so an output may alias the input.
    const std::size_t dot = fullName.find_last_of('.');
    std::string base = fullName, ext;
    if (dot != std::string::npos)
    {
        ext = fullName.substr(dot + 1);
        base = fullName.substr(0, dot);
    }
    outExtention = ext;
    outBasename = base;
}

void StringUtil::splitFullFilename(const std::string& qualifiedName, std::string& outBasename,
                                   std::string& outExtention, std::string& outPath)
{
    std::string fullName;
    splitFilename(qualifiedName, fullName, outPath);
    splitBaseFilename(fullName, outBasename, outExtention);
}

}  // namespace qor
