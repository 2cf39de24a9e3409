// UTFString: a Unicode string held as 16-bit UTF-16 code units.
//
// Filled from UTF-8 bytes (std::string, const char*), wide characters, 16-bit units or 32-bit
// code points; read back as UTF-8, wide text or UTF-32 through a conversion buffer that the object
// owns and rebuilds on every view request. Sizes, indices and positions count units, as in a
// standard string over unsigned short; the character-level operations (getChar, setChar,
// length_Characters, inString, the code point forms of search and insert, the character-set
// searches and the iterators' moveNext/movePrev) read a lead surrogate followed by a trail as one
// character.
//
// Units and characters:
// - A single char argument is one unit by sign extension: bytes 0x80-0xFF become 0xFF80-0xFFFF.
// - A code point up to 0xFFFF is one unit of that value, surrogate values included; a larger one
//   becomes the pair of the low 20 bits of cp - 0x10000, so values above 0x10FFFF wrap (0x110000
//   is stored as the pair of 0x10000).
// - A wchar_t up to 0xFFFF is one unit of the same value, unchecked; a larger one (only a 32-bit
//   wchar_t holds it) is a code point and becomes its pair. The wide view gives one wchar_t per
//   unit, so a pair comes back as its two units.
//
// Non-canonical input is kept as it comes, not repaired or rejected:
// - Only the overlong forms C0 xx, E0 80-9F, F0 80-8F, F8 80-87 and FC 80-83 are refused; others,
//   such as C1 81 (decoded as U+0041), pass and decode to the value they spell.
// - Five- and six-byte sequences decode; their values, like any above 0x10FFFF, wrap into a pair.
// - Unpaired surrogates are ordinary one-unit characters: they pass through every view (the UTF-8
//   view encodes 0xD800 as ED A0 80) and come back unchanged.
// - A stray byte (0x80-0xBF, 0xFE, 0xFF) passes the verification of a UTF-8 text and stops its
//   decoding: the string then holds the characters before it and invalid_data is raised.
//
// Errors: invalid_data for bad UTF-8 and for code points of 0x80000000 and above in the UTF-8
// encoder; std::out_of_range for positions beyond the text where stated; std::length_error when
// growing past max_size(). Text arguments in UTF-8 are decoded before any position is checked, and
// a failing decode leaves the string unchanged (except the assign forms, see above).
//
// Views are const but rebuild the object's buffer, so even read-only use of one object from two
// threads at once is unsafe. A view's reference stays valid until a view of another kind is asked
// for or the string is destroyed; the next view of the same kind rewrites the text it shows.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Util/QorUTFStringTraits.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace qor
{

class ZORVANEBASE_EXPORT UTFString
{
public:
    // The unit storage and the UTF-32 view.
    typedef std::basic_string<unsigned short, UTFCharTraits<unsigned short>> utf16_string;
    typedef std::basic_string<unsigned int, UTFCharTraits<unsigned int>> utf32_string;

    static constexpr size_t npos = ~size_t(0);

    // First bytes of UTF-8 sequences of two to six bytes, and the payload bits they carry.
    static constexpr unsigned char _lead1 = 0xC0;
    static constexpr unsigned char _lead1_mask = 0x1F;
    static constexpr unsigned char _lead2 = 0xE0;
    static constexpr unsigned char _lead2_mask = 0x0F;
    static constexpr unsigned char _lead3 = 0xF0;
    static constexpr unsigned char _lead3_mask = 0x07;
    static constexpr unsigned char _lead4 = 0xF8;
    static constexpr unsigned char _lead4_mask = 0x03;
    static constexpr unsigned char _lead5 = 0xFC;
    static constexpr unsigned char _lead5_mask = 0x01;
    static constexpr unsigned char _cont = 0x80;
    static constexpr unsigned char _cont_mask = 0x3F;

    // Raised for text that cannot be decoded or encoded.
    class invalid_data;

    class _base_iterator;
    template <class Self, class Unit, int Dir>
    class _unit_steps;
    class _fwd_iterator;
    class _const_fwd_iterator;
    class _rev_iterator;
    class _const_rev_iterator;

    // Codec: UTF-16 units
    static bool _utf16_independent_char(unsigned short cp) { return cp < 0xD800 || cp > 0xDFFF; }
    static bool _utf16_surrogate_lead(unsigned short cp) { return cp >= 0xD800 && cp <= 0xDBFF; }
    static bool _utf16_surrogate_follow(unsigned short cp) { return cp >= 0xDC00 && cp <= 0xDFFF; }
    // 2 for a lead surrogate, else 1.
    static size_t _utf16_char_length(unsigned short cp)
    {
        return _utf16_surrogate_lead(cp) ? 2 : 1;
    }
    // Units needed for a code point: 1 below 0x10000, else 2.
    static size_t _utf16_char_length(unsigned int uc) { return uc < 0x10000 ? 1 : 2; }
    // Reads the character at in; in[1] is read whenever in[0] is a lead.
    static size_t _utf16_to_utf32(const unsigned short* in, unsigned int& out)
    {
        if (_utf16_surrogate_lead(in[0]) && _utf16_surrogate_follow(in[1]))
        {
            out = ((unsigned(in[0]) & 0x3FF) << 10 | (unsigned(in[1]) & 0x3FF)) + 0x10000;
            return 2;
        }
        out = in[0];
        return 1;
    }
    // Writes 1 or 2 units; above 0xFFFF only the low 20 bits of in - 0x10000 count.
    static size_t _utf32_to_utf16(const unsigned int& in, unsigned short* out)
    {
        if (in < 0x10000)
        {
            out[0] = static_cast<unsigned short>(in);
            return 1;
        }
        const unsigned int v = in - 0x10000;
        out[0] = static_cast<unsigned short>(0xD800 | ((v >> 10) & 0x3FF));
        out[1] = static_cast<unsigned short>(0xDC00 | (in & 0x3FF));
        return 2;
    }

    // Codec: UTF-8
    // False for a continuation byte 0x80-0xBF.
    static bool _utf8_start_char(unsigned char cp) { return (cp & 0xC0) != 0x80; }
    // Sequence length from its first byte; invalid_data for 0x80-0xBF, 0xFE, 0xFF.
    static size_t _utf8_char_length(unsigned char cp);
    // Bytes needed to encode uc; invalid_data from 0x80000000 up.
    static size_t _utf8_char_length(unsigned int uc);
    // Decodes one sequence (no overlong or range test), returns its length.
    static size_t _utf8_to_utf32(const unsigned char* in, unsigned int& out);
    // Encodes one code point in 1-6 bytes, returns the count.
    static size_t _utf32_to_utf8(const unsigned int& in, unsigned char* out);
    // Checks a whole text and returns its number of characters.
    static size_t _verifyUTF8(const std::string& str);
    static size_t _verifyUTF8(const unsigned char* str);

    // Construction (the conversion buffer starts empty)
    UTFString() { _init(); }
    UTFString(const UTFString& copy) : mUnits(copy.mUnits) { _init(); }
    // Units index ... index + length - 1 of copy, cut at its end.
    UTFString(const UTFString& copy, size_t index, size_t length = npos)
        : mUnits(copy.mUnits, index, length)
    {
        _init();
    }
    UTFString(size_t length, const unsigned short& ch) : mUnits(length, ch) { _init(); }
    UTFString(const unsigned short* s) : mUnits(s) { _init(); }
    UTFString(const unsigned short* s, size_t length) : mUnits(s, length) { _init(); }
    // UTF-8 text.
    UTFString(const char* s);
    UTFString(const char* s, size_t length);
    UTFString(const std::string& s);
    // Wide text, one unit per wide character up to 0xFFFF.
    UTFString(const wchar_t* s);
    UTFString(const wchar_t* s, size_t length);
    UTFString(const std::wstring& s);
    ~UTFString() { _cleanBuffer(); }

    // Assignment (replaces the units, leaves the conversion buffer alone)
    UTFString& assign(const UTFString& str)
    {
        if (this != &str)
            mUnits = str.mUnits;
        return *this;
    }
    UTFString& assign(const UTFString& str, size_t index, size_t length = npos)
    {
        mUnits.assign(str.mUnits, index, length);
        return *this;
    }
    UTFString& assign(size_t length, const unsigned short& ch)
    {
        mUnits.assign(length, ch);
        return *this;
    }
    UTFString& assign(const unsigned short* s)
    {
        mUnits.assign(s);
        return *this;
    }
    UTFString& assign(const unsigned short* s, size_t length)
    {
        mUnits.assign(s, length);
        return *this;
    }
    // UTF-8: a text that fails verification leaves the string unchanged; a stray byte found
    // while decoding leaves the characters before it.
    UTFString& assign(const char* s);
    UTFString& assign(const char* s, size_t length);
    UTFString& assign(const std::string& s);
    UTFString& assign(const wchar_t* s);
    UTFString& assign(const wchar_t* s, size_t length);
    UTFString& assign(const std::wstring& s);
    // The units between two iterators (of this string or another).
    UTFString& assign(_fwd_iterator start, _fwd_iterator end);

    UTFString& operator=(const UTFString& s) { return assign(s); }
    UTFString& operator=(char ch) { return assign(1, _unitOf(ch)); }
    UTFString& operator=(unsigned short ch) { return assign(1, ch); }
    UTFString& operator=(unsigned int cp);
    UTFString& operator=(wchar_t ch) { return operator=(_codePointOf(ch)); }

    // Appending
    UTFString& append(const UTFString& str)
    {
        mUnits.append(str.mUnits);
        return *this;
    }
    UTFString& append(const UTFString& str, size_t index, size_t num = npos)
    {
        mUnits.append(str.mUnits, index, num);
        return *this;
    }
    // The first num bytes of s as UTF-8; a decoding error leaves the string unchanged.
    UTFString& append(const char* s, size_t num);
    UTFString& append(const unsigned short* s)
    {
        mUnits.append(s);
        return *this;
    }
    UTFString& append(const unsigned short* s, size_t num)
    {
        mUnits.append(s, num);
        return *this;
    }
    UTFString& append(const wchar_t* s, size_t num);
    UTFString& append(_fwd_iterator start, _fwd_iterator end);
    UTFString& append(size_t num, char ch) { return append(num, _unitOf(ch)); }
    UTFString& append(size_t num, unsigned short ch)
    {
        mUnits.append(num, ch);
        return *this;
    }
    UTFString& append(size_t num, unsigned int cp);
    UTFString& append(size_t num, wchar_t ch) { return append(num, _codePointOf(ch)); }

    void push_back(char ch) { mUnits.push_back(_unitOf(ch)); }
    void push_back(unsigned short ch) { mUnits.push_back(ch); }
    void push_back(wchar_t ch) { push_back(_codePointOf(ch)); }
    void push_back(unsigned int cp)
    {
        unsigned short u[2];
        mUnits.append(u, _utf32_to_utf16(cp, u));
    }

    // Conversion views: each call rebuilds the buffer of its kind (see the file comment)
    const std::string& asUTF8() const;
    const char* asUTF8_c_str() const { return asUTF8().c_str(); }
    const std::wstring& asWStr() const;
    const wchar_t* asWStr_c_str() const { return asWStr().c_str(); }
    const utf32_string& asUTF32() const;
    const unsigned int* asUTF32_c_str() const { return asUTF32().c_str(); }
    operator std::string() const { return asUTF8(); }
    operator std::wstring() const { return asWStr(); }

    // Characters
    // Code point of the character that begins at index (a trail gives its own value). index must
    // be below size(); it is not checked.
    unsigned int getChar(size_t index) const
    {
        unsigned int cp;
        _utf16_to_utf32(mUnits.data() + index, cp);
        return cp;
    }
    // Replaces the character at index by cp; returns the change of size(): -1, 0 or +1.
    // std::out_of_range, with nothing changed, when index >= size().
    int setChar(size_t index, unsigned int cp);
    // Characters, a pair counting once.
    size_t length_Characters() const;
    // True when some character of the string has the code point cp.
    bool inString(unsigned int cp) const;

    // Comparison: -1, 0 or +1 by unit value, a shorter equal prefix first. The left side is units
    // index ... index + length - 1 (cut at the end); index > size() raises std::out_of_range.
    int compare(const UTFString& str) const { return _sign(mUnits.compare(str.mUnits)); }
    int compare(const unsigned short* s) const { return _sign(mUnits.compare(s)); }
    int compare(size_t index, size_t length, const UTFString& str) const
    {
        return _sign(mUnits.compare(index, length, str.mUnits));
    }
    int compare(size_t index, size_t length, const UTFString& str, size_t index2,
                size_t length2 = npos) const
    {
        return _sign(mUnits.compare(index, length, str.mUnits, index2, length2));
    }
    int compare(size_t index, size_t length, const unsigned short* s, size_t length2) const
    {
        return _sign(mUnits.compare(index, length, s, length2));
    }
    // The first length2 wide characters of s.
    int compare(size_t index, size_t length, const wchar_t* s, size_t length2) const;
    // The first length2 bytes of s as UTF-8, decoded before index is checked.
    int compare(size_t index, size_t length, const char* s, size_t length2) const;

    friend bool operator==(const UTFString& a, const UTFString& b) { return a.compare(b) == 0; }
    friend bool operator!=(const UTFString& a, const UTFString& b) { return a.compare(b) != 0; }
    friend bool operator<(const UTFString& a, const UTFString& b) { return a.compare(b) < 0; }
    friend bool operator<=(const UTFString& a, const UTFString& b) { return a.compare(b) <= 0; }
    friend bool operator>(const UTFString& a, const UTFString& b) { return a.compare(b) > 0; }
    friend bool operator>=(const UTFString& a, const UTFString& b) { return a.compare(b) >= 0; }

    // Container basics
    size_t size() const { return mUnits.size(); }
    size_t length() const { return mUnits.size(); }
    bool empty() const { return mUnits.empty(); }
    size_t capacity() const { return mUnits.capacity(); }
    size_t max_size() const { return 9223372036854775806u; }
    void reserve(size_t n) { mUnits.reserve(n); }
    void clear() { mUnits.clear(); }
    void resize(size_t n, const unsigned short& ch = 0) { mUnits.resize(n, ch); }
    const unsigned short* c_str() const { return mUnits.c_str(); }
    const unsigned short* data() const { return mUnits.data(); }
    // Both raise std::out_of_range when i >= size().
    unsigned short& at(size_t i) { return mUnits.at(i); }
    const unsigned short& at(size_t i) const { return mUnits.at(i); }
    unsigned short& operator[](size_t i) { return mUnits.at(i); }
    const unsigned short& operator[](size_t i) const { return mUnits.at(i); }
    UTFString substr(size_t index = 0, size_t num = npos) const
    {
        return UTFString(*this, index, num);
    }
    // Exchanges the units; each object keeps its own conversion buffer.
    void swap(UTFString& other) { mUnits.swap(other.mUnits); }

    // Iterators: forward ones at a unit, reverse ones one unit after the unit they refer to
    _fwd_iterator begin();
    _const_fwd_iterator begin() const;
    _fwd_iterator end();
    _const_fwd_iterator end() const;
    _rev_iterator rbegin();
    _const_rev_iterator rbegin() const;
    _rev_iterator rend();
    _const_rev_iterator rend() const;

    // Search by unit sequence: a unit index or npos. Units are never paired here, so a lone lead
    // matches the first half of a pair. In the forms with num, num counts units of the converted
    // needle and is cut to its length.
    size_t find(const UTFString& str, size_t index = 0) const
    {
        return mUnits.find(str.mUnits, index);
    }
    size_t find(const unsigned short* s, size_t index = 0, size_t num = npos) const;
    size_t find(const char* s, size_t index = 0, size_t num = npos) const;
    size_t find(const wchar_t* s, size_t index = 0, size_t num = npos) const;
    size_t find(unsigned short ch, size_t index = 0) const { return mUnits.find(ch, index); }
    size_t find(char ch, size_t index = 0) const { return mUnits.find(_unitOf(ch), index); }
    // The one or two units of cp; a zero cp is the empty needle.
    size_t find(unsigned int cp, size_t index = 0) const;
    size_t find(wchar_t ch, size_t index = 0) const { return find(_codePointOf(ch), index); }
    size_t rfind(const UTFString& str, size_t index = npos) const
    {
        return mUnits.rfind(str.mUnits, index);
    }
    size_t rfind(const unsigned short* s, size_t index = npos, size_t num = npos) const;
    size_t rfind(const char* s, size_t index = npos, size_t num = npos) const;
    size_t rfind(const wchar_t* s, size_t index = npos, size_t num = npos) const;
    size_t rfind(unsigned short ch, size_t index = npos) const { return mUnits.rfind(ch, index); }
    size_t rfind(char ch, size_t index = npos) const { return mUnits.rfind(_unitOf(ch), index); }
    size_t rfind(unsigned int cp, size_t index = npos) const;
    size_t rfind(wchar_t ch, size_t index = npos) const { return rfind(_codePointOf(ch), index); }

    // Search by character set: the first or last character (a pair read as one) whose code point
    // is, or is not, in str, within num units from index.
    size_t find_first_of(const UTFString& str, size_t index = 0, size_t num = npos) const;
    size_t find_first_of(unsigned short ch, size_t index = 0) const;
    size_t find_first_of(char ch, size_t index = 0) const;
    size_t find_first_of(unsigned int cp, size_t index = 0) const;
    size_t find_first_of(wchar_t ch, size_t index = 0) const;
    size_t find_first_not_of(const UTFString& str, size_t index = 0, size_t num = npos) const;
    size_t find_first_not_of(unsigned short ch, size_t index = 0) const;
    size_t find_first_not_of(char ch, size_t index = 0) const;
    size_t find_first_not_of(unsigned int cp, size_t index = 0) const;
    size_t find_first_not_of(wchar_t ch, size_t index = 0) const;
    size_t find_last_of(const UTFString& str, size_t index = npos, size_t num = npos) const;
    size_t find_last_of(unsigned short ch, size_t index = npos) const;
    size_t find_last_of(char ch, size_t index = npos) const;
    size_t find_last_of(unsigned int cp, size_t index = npos) const;
    size_t find_last_of(wchar_t ch, size_t index = npos) const;
    size_t find_last_not_of(const UTFString& str, size_t index = npos, size_t num = npos) const;
    size_t find_last_not_of(unsigned short ch, size_t index = npos) const;
    size_t find_last_not_of(char ch, size_t index = npos) const;
    size_t find_last_not_of(unsigned int cp, size_t index = npos) const;
    size_t find_last_not_of(wchar_t ch, size_t index = npos) const;

    // Insertion before unit index (index == size() appends; above raises std::out_of_range)
    UTFString& insert(size_t index, const UTFString& str)
    {
        mUnits.insert(index, str.mUnits);
        return *this;
    }
    UTFString& insert(size_t index, const UTFString& str, size_t index2, size_t num = npos)
    {
        mUnits.insert(index, str.mUnits, index2, num);
        return *this;
    }
    UTFString& insert(size_t index, const unsigned short* s)
    {
        mUnits.insert(index, s);
        return *this;
    }
    UTFString& insert(size_t index, const unsigned short* s, size_t num)
    {
        mUnits.insert(index, s, num);
        return *this;
    }
    // The first num bytes of s as UTF-8, decoded before index is checked.
    UTFString& insert(size_t index, const char* s, size_t num);
    UTFString& insert(size_t index, const wchar_t* s, size_t num);
    UTFString& insert(size_t index, size_t num, char ch) { return insert(index, num, _unitOf(ch)); }
    UTFString& insert(size_t index, size_t num, unsigned short ch)
    {
        mUnits.insert(index, num, ch);
        return *this;
    }
    // num copies of cp, each one unit or one pair.
    UTFString& insert(size_t index, size_t num, unsigned int cp);
    UTFString& insert(size_t index, size_t num, wchar_t ch)
    {
        return insert(index, num, _codePointOf(ch));
    }
    // The iterator forms raise std::out_of_range for an iterator that is not at a unit of this
    // string or at its end.
    _fwd_iterator insert(_fwd_iterator i, const unsigned short& ch);
    void insert(_fwd_iterator i, _fwd_iterator start, _fwd_iterator end);
    void insert(_fwd_iterator i, size_t num, const char& ch);
    void insert(_fwd_iterator i, size_t num, const unsigned short& ch);
    void insert(_fwd_iterator i, size_t num, const unsigned int& cp);
    void insert(_fwd_iterator i, size_t num, const wchar_t& ch);

    // Erasing
    // Units index ... index + num - 1, cut at the end.
    UTFString& erase(size_t index = 0, size_t num = npos)
    {
        mUnits.erase(index, num);
        return *this;
    }
    // The unit at i (nothing at the end); returns an iterator at the same index.
    _fwd_iterator erase(_fwd_iterator i);
    // The units from first up to last (cut at the end); returns an iterator at first's index.
    _fwd_iterator erase(_fwd_iterator first, _fwd_iterator last);

    // Replacing units index1 ... index1 + num1 - 1 (cut at the end)
    UTFString& replace(size_t index1, size_t num1, const UTFString& str)
    {
        mUnits.replace(index1, num1, str.mUnits);
        return *this;
    }
    // By the first num2 units of str.
    UTFString& replace(size_t index1, size_t num1, const UTFString& str, size_t num2)
    {
        mUnits.replace(index1, num1, str.mUnits, 0, num2);
        return *this;
    }
    UTFString& replace(size_t index1, size_t num1, const UTFString& str, size_t index2, size_t num2)
    {
        mUnits.replace(index1, num1, str.mUnits, index2, num2);
        return *this;
    }
    UTFString& replace(size_t index1, size_t num1, size_t num, unsigned short ch)
    {
        mUnits.replace(index1, num1, num, ch);
        return *this;
    }
    // The units from i1 up to i2.
    UTFString& replace(_fwd_iterator i1, _fwd_iterator i2, const UTFString& str, size_t num = npos);
    UTFString& replace(_fwd_iterator i1, _fwd_iterator i2, size_t num, unsigned short ch);

private:
    // Kind of the conversion buffer now held
    enum BufferKind : std::int32_t
    {
        BUFFER_NONE = 0,
        BUFFER_UTF8 = 1,  // std::string
        BUFFER_WIDE = 2,  // std::wstring
        BUFFER_UTF32 = 3  // utf32_string
    };

    // One unit from a char, by sign extension.
    static unsigned short _unitOf(char ch)
    {
        return static_cast<unsigned short>(static_cast<signed char>(ch));
    }
    // A wide character read as the code point it names.
    static unsigned int _codePointOf(wchar_t ch) { return static_cast<unsigned int>(ch); }
    static int _sign(int r) { return r < 0 ? -1 : (r > 0 ? 1 : 0); }

    void _init()
    {
        mBufferKind = BUFFER_NONE;
        mBufferSize = 0;
        mBuffer = nullptr;
    }
    // Deletes the buffer as the type its kind names.
    void _cleanBuffer() const;
    std::string& _getBufferStr() const;
    std::wstring& _getBufferWStr() const;
    utf32_string& _getBufferUTF32Str() const;
    void _load_buffer_UTF8() const;
    void _load_buffer_WStr() const;
    void _load_buffer_UTF32() const;

    // Replaces the units by the decoded UTF-8 text (see assign).
    void _decodeUTF8(const char* s, size_t n);
    // Appends wide characters as units, a value above 0xFFFF as its pair.
    void _appendWide(const wchar_t* s, size_t n);
    // num copies of cp, each one unit or one pair.
    static utf16_string _repeatCodePoint(size_t num, unsigned int cp);
    // Index of an iterator at a unit of this string or at its end; std::out_of_range otherwise.
    size_t _indexOf(const _base_iterator& i, const char* what) const;
    // The units between two iterators, copied out.
    static utf16_string _unitsBetween(const _fwd_iterator& start, const _fwd_iterator& end);

    utf16_string mUnits;
    mutable BufferKind mBufferKind;
    mutable size_t mBufferSize;  // reset to 0 whenever the buffer is released
    mutable void* mBuffer;       // owned; null exactly when mBufferKind is BUFFER_NONE
};

class ZORVANEBASE_EXPORT UTFString::invalid_data : public std::runtime_error
{
public:
    explicit invalid_data(const std::string& message) : std::runtime_error(message) {}
    invalid_data(const invalid_data&) = default;
    invalid_data(invalid_data&&) = default;
    invalid_data& operator=(const invalid_data&) = default;
    invalid_data& operator=(invalid_data&&) = default;
    ~invalid_data() override;
};

}  // namespace qor

#include "ZorvaneBase/Util/QorUTFStringIterators.h"
