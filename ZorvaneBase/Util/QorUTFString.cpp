// UTFString: construction and assignment from UTF-8 and wide text, appending, the conversion
// buffer behind the views, character access and the comparisons that convert their argument.
#include "ZorvaneBase/Util/QorUTFString.h"

#include "ZorvaneBase/Util/internal/QorUTFCore.h"

#include <cwchar>

namespace qor
{

// Construction

UTFString::UTFString(const char* s)
{
    // _init runs before assign, which works on an object whose members are already set up.
    _init();
    assign(s);
}

UTFString::UTFString(const char* s, size_t length)
{
    _init();
    assign(s, length);
}

UTFString::UTFString(const std::string& s)
{
    _init();
    assign(s);
}

UTFString::UTFString(const wchar_t* s)
{
    _init();
    assign(s);
}

UTFString::UTFString(const wchar_t* s, size_t length)
{
    _init();
    assign(s, length);
}

UTFString::UTFString(const std::wstring& s)
{
    _init();
    assign(s);
}

// Assignment

UTFString& UTFString::assign(const char* s)
{
    // The length comes from a scan for the terminating zero, so s must be non-null and terminated,
    // and text after an embedded zero is dropped.
    _decodeUTF8(s, std::char_traits<char>::length(s));
    return *this;
}

UTFString& UTFString::assign(const char* s, size_t length)
{
    _decodeUTF8(s, length);
    return *this;
}

UTFString& UTFString::assign(const std::string& s)
{
    // Passing size() rather than scanning keeps zeros embedded in the std::string.
    _decodeUTF8(s.data(), s.size());
    return *this;
}

UTFString& UTFString::assign(const wchar_t* s)
{
    return assign(s, std::wcslen(s));
}

UTFString& UTFString::assign(const wchar_t* s, size_t length)
{
    // _appendWide adds to the end of mUnits, so the old text has to go first.
    mUnits.clear();
    _appendWide(s, length);
    return *this;
}

UTFString& UTFString::assign(const std::wstring& s)
{
    return assign(s.data(), s.size());
}

UTFString& UTFString::assign(_fwd_iterator start, _fwd_iterator end)
{
    // The range is copied into a separate string before mUnits changes, so start and end may point
    // into this same string.
    mUnits = _unitsBetween(start, end);
    return *this;
}

UTFString& UTFString::operator=(unsigned int cp)
{
    unsigned short u[2];
    mUnits.assign(u, _utf32_to_utf16(cp, u));
    return *this;
}

// Appending

UTFString& UTFString::append(const char* s, size_t num)
{
    // _decodeUTF8 serves assign and replaces the content, so the bytes are decoded into a
    // temporary whose units are then appended.
    const UTFString decoded(s, num);
    mUnits.append(decoded.mUnits);
    return *this;
}

UTFString& UTFString::append(const wchar_t* s, size_t num)
{
    _appendWide(s, num);
    return *this;
}

UTFString& UTFString::append(_fwd_iterator start, _fwd_iterator end)
{
    mUnits.append(_unitsBetween(start, end));
    return *this;
}

UTFString& UTFString::append(size_t num, unsigned int cp)
{
    mUnits.append(_repeatCodePoint(num, cp));
    return *this;
}

// Builds num copies of cp in UTF-16. A one-unit code point is a plain fill; a surrogate pair has
// to be interleaved.
UTFString::utf16_string UTFString::_repeatCodePoint(size_t num, unsigned int cp)
{
    unsigned short u[2];
    const size_t len = _utf32_to_utf16(cp, u);
    if (len == 1)
        return utf16_string(num, u[0]);
    // Keeps 2 * num below from exceeding what the string can hold or wrapping around.
    if (num > utf16_string().max_size() / 2)
        throw std::length_error("UTFString: too many code points");
    // Every slot starts as the low surrogate, then the loop puts the high one at even positions.
    // For U+1F600 and num 2, DE00 DE00 DE00 DE00 becomes D83D DE00 D83D DE00.
    utf16_string units(2 * num, u[1]);
    for (size_t k = 0; k < num; ++k)
        units[2 * k] = u[0];
    return units;
}

UTFString::utf16_string UTFString::_unitsBetween(const _fwd_iterator& start,
                                                 const _fwd_iterator& end)
{
    // An empty or reversed range yields an empty string; a negative difference cast to size_t
    // would otherwise become a huge length.
    if (end.mIter <= start.mIter)
        return utf16_string();
    return utf16_string(start.mIter, static_cast<size_t>(end.mIter - start.mIter));
}

// Conversion buffer

void UTFString::_cleanBuffer() const
{
    // mBuffer carries no type of its own, so mBufferKind selects the cast that makes delete run
    // the right destructor.
    switch (mBufferKind)
    {
    case BUFFER_UTF8: delete static_cast<std::string*>(mBuffer); break;
    case BUFFER_WIDE: delete static_cast<std::wstring*>(mBuffer); break;
    case BUFFER_UTF32: delete static_cast<utf32_string*>(mBuffer); break;
    case BUFFER_NONE: break;
    }
    // Resetting all three fields makes a repeated call harmless.
    mBuffer = nullptr;
    mBufferSize = 0;
    mBufferKind = BUFFER_NONE;
}

// Returns the buffer as a std::string, replacing one of another kind. A buffer already of this
// kind is reused with its old contents, which the caller must overwrite.
std::string& UTFString::_getBufferStr() const
{
    if (mBufferKind != BUFFER_UTF8)
    {
        _cleanBuffer();
        mBuffer = new std::string;
        // The kind is set only after new succeeds, so a failed allocation leaves the buffer marked
        // as empty.
        mBufferKind = BUFFER_UTF8;
    }
    return *static_cast<std::string*>(mBuffer);
}

std::wstring& UTFString::_getBufferWStr() const
{
    if (mBufferKind != BUFFER_WIDE)
    {
        // All views share one buffer, so this ends the life of any UTF-8 or UTF-32 string handed
        // out earlier.
        _cleanBuffer();
        mBuffer = new std::wstring;
        mBufferKind = BUFFER_WIDE;
    }
    return *static_cast<std::wstring*>(mBuffer);
}

UTFString::utf32_string& UTFString::_getBufferUTF32Str() const
{
    if (mBufferKind != BUFFER_UTF32)
    {
        _cleanBuffer();
        mBuffer = new utf32_string;
        mBufferKind = BUFFER_UTF32;
    }
    return *static_cast<utf32_string*>(mBuffer);
}

const std::string& UTFString::asUTF8() const
{
    // The cast below relies on this call leaving a std::string in mBuffer.
    _load_buffer_UTF8();
    return *static_cast<std::string*>(mBuffer);
}

const std::wstring& UTFString::asWStr() const
{
    _load_buffer_WStr();
    return *static_cast<std::wstring*>(mBuffer);
}

const UTFString::utf32_string& UTFString::asUTF32() const
{
    _load_buffer_UTF32();
    return *static_cast<utf32_string*>(mBuffer);
}

// Characters

int UTFString::setChar(size_t index, unsigned int cp)
{
    if (index >= mUnits.size())
        throw std::out_of_range("UTFString::setChar: index beyond the string");
    // index counts UTF-16 units, not characters. The result is the change in unit count, which a
    // caller walking the string needs to adjust its position.
    const size_t oldLen = _utf16_char_length(getChar(index));
    unsigned short u[2];
    const size_t newLen = _utf32_to_utf16(cp, u);
    if (oldLen == newLen)
    {
        mUnits[index] = u[0];
        if (newLen == 2)
            mUnits[index + 1] = u[1];
        return 0;
    }
    if (oldLen == 2)
    {
        // Going from a pair to one unit: one half is erased and the other, now at index, is
        // overwritten, so D83D DE00 set to 'A' leaves 0041.
        mUnits.erase(index, 1);
        mUnits[index] = u[0];
        return -1;
    }
    mUnits[index] = u[0];
    // The opposite case: the high surrogate has replaced the single unit and the low one is
    // inserted after it, shifting the rest by one.
    mUnits.insert(index + 1, 1, u[1]);
    return 1;
}

size_t UTFString::length_Characters() const
{
    // A surrogate pair is two units but one character, so 'a' followed by U+1F600 gives 3 - 1 = 2.
    return mUnits.size() - utf::countPairs(mUnits.data(), mUnits.size());
}

bool UTFString::inString(unsigned int cp) const
{
    const unsigned short* s = mUnits.data();
    const size_t n = mUnits.size();
    for (size_t i = 0; i < n;)
    {
        unsigned int c;
        // Advances by the units consumed, so a pair is compared as one code point and its halves
        // are not matched separately.
        i += _utf16_to_utf32(s + i, c);
        if (c == cp)
            return true;
    }
    return false;
}

// Comparison with converted text

int UTFString::compare(size_t index, size_t length, const wchar_t* s, size_t length2) const
{
    // index and length select units of this string, while length2 counts wchar_t elements of s
    // before conversion. Each call builds a temporary UTFString.
    const UTFString other(s, length2);
    return compare(index, length, other);
}

int UTFString::compare(size_t index, size_t length, const char* s, size_t length2) const
{
    // Here length2 counts UTF-8 bytes, not characters.
    const UTFString other(s, length2);
    return compare(index, length, other);
}

}  // namespace qor
