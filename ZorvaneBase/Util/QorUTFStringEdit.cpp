// UTFString: searching by unit sequence and by character set, and the editing operations that
// convert their argument or take iterators.
#include "ZorvaneBase/Util/QorUTFString.h"

#include <algorithm>
#include <cwchar>

namespace qor
{

namespace
{

// The needle of a search form with num: the first num units of the converted text at most.
inline size_t clampNum(size_t num, const UTFString& needle)
{
    // The default num of npos ends up as the whole needle here, so the searches below never read
    // past the converted text.
    return std::min(num, needle.size());
}

}  // namespace

// Search by unit sequence

size_t UTFString::find(const unsigned short* s, size_t index, size_t num) const
{
    // s must end in a zero unit even when num is given, because its length is measured first. The
    // cut keeps the default npos from running past that zero.
    return mUnits.find(s, index, std::min(num, UTFCharTraits<unsigned short>::length(s)));
}

size_t UTFString::find(const char* s, size_t index, size_t num) const
{
    // The whole of s is decoded before num applies, so bad UTF-8 raises invalid_data even when it
    // lies after the part searched for. Since num counts units, the two bytes C3 A9 use up one of
    // it, not two.
    const UTFString needle(s);
    return mUnits.find(needle.mUnits.data(), index, clampNum(num, needle));
}

size_t UTFString::find(const wchar_t* s, size_t index, size_t num) const
{
    const UTFString needle(s);
    return mUnits.find(needle.mUnits.data(), index, clampNum(num, needle));
}

size_t UTFString::find(unsigned int cp, size_t index) const
{
    unsigned short u[2];
    // With length 0 the units in u are never read, and the search returns index itself when it is
    // at most size(). For 0x1F600, u becomes D83D DE00 and len is 2.
    const size_t len = cp == 0 ? 0 : _utf32_to_utf16(cp, u);
    return mUnits.find(u, index, len);
}

size_t UTFString::rfind(const unsigned short* s, size_t index, size_t num) const
{
    return mUnits.rfind(s, index, std::min(num, UTFCharTraits<unsigned short>::length(s)));
}

size_t UTFString::rfind(const char* s, size_t index, size_t num) const
{
    const UTFString needle(s);
    // index is the last unit at which a match may begin, so the match itself may extend beyond it.
    return mUnits.rfind(needle.mUnits.data(), index, clampNum(num, needle));
}

size_t UTFString::rfind(const wchar_t* s, size_t index, size_t num) const
{
    const UTFString needle(s);
    return mUnits.rfind(needle.mUnits.data(), index, clampNum(num, needle));
}

size_t UTFString::rfind(unsigned int cp, size_t index) const
{
    unsigned short u[2];
    // A zero cp again gives the empty needle, which rfind reports at the smaller of index and
    // size().
    const size_t len = cp == 0 ? 0 : _utf32_to_utf16(cp, u);
    return mUnits.rfind(u, index, len);
}

// Search by character set

namespace
{

// Forward scan over at most num units from index, one character (a pair read as one) at a time:
// the index of the first character whose membership in set equals wanted.
size_t scanFirst(const UTFString& s, const UTFString& set, size_t index, size_t num, bool wanted)
{
    const size_t n = s.size();
    // index < n is tested before n - index is formed, so the subtraction cannot wrap. Comparing i
    // with the remaining length also keeps index + i inside the text when num is npos.
    for (size_t i = 0; i < num && index < n && i < n - index;)
    {
        const size_t j = index + i;
        // A lead in the last unit makes getChar look one unit further, at the terminating zero of
        // the storage. That is no trail, so the lead comes back as its own value.
        const unsigned int cp = s.getChar(j);
        if (set.inString(cp) == wanted)
            return j;
        // Only a pair gives a value above 0xFFFF, so this steps over both of its units. A pair
        // whose lead is the last unit allowed by num is still tested whole.
        i += cp > 0xFFFF ? 2 : 1;
    }
    return UTFString::npos;
}

// Backward scan from index (cut to the last unit) over at most num units; a trail preceded by
// its lead is read from the lead.
size_t scanLast(const UTFString& s, const UTFString& set, size_t index, size_t num, bool wanted)
{
    const size_t n = s.size();
    // An empty string has to leave here, because n - 1 below would wrap.
    if (n == 0)
        return UTFString::npos;
    if (index >= n)
        index = n - 1;
    // i <= index keeps index - i from wrapping below zero.
    for (size_t i = 0; i < num && i <= index;)
    {
        size_t j = index - i;
        if (j != 0 && UTFString::_utf16_surrogate_follow(s.data()[j]) &&
            UTFString::_utf16_surrogate_lead(s.data()[j - 1]))
        {
            // Both halves count towards num: one here, one after the read. In 0041 D83D DE00 with
            // index 2, j moves from 2 to 1 and i ends at 2, so the next round reads unit 0. The
            // result is the lead's index, which can be one less than the index asked for.
            --j;
            ++i;
        }
        const unsigned int cp = s.getChar(j);
        ++i;
        if (set.inString(cp) == wanted)
            return j;
    }
    return UTFString::npos;
}

// The set of one code point: one unit, or the pair above 0xFFFF.
UTFString setOf(unsigned int cp)
{
    // A zero cp gives a set holding one zero unit, unlike find(cp), where zero means an empty
    // needle.
    UTFString set;
    set.push_back(cp);
    return set;
}

}  // namespace

size_t UTFString::find_first_of(const UTFString& str, size_t index, size_t num) const
{
    return scanFirst(*this, str, index, num, true);
}
size_t UTFString::find_first_of(unsigned short ch, size_t index) const
{
    // A surrogate value in ch matches only an unpaired surrogate, since the scan reads a pair as
    // one code point.
    return find_first_of(UTFString(1, ch), index);
}
size_t UTFString::find_first_of(char ch, size_t index) const
{
    // Sign extension applies before the search: the byte E9 looks for FFE9, not for U+00E9.
    return find_first_of(_unitOf(ch), index);
}
size_t UTFString::find_first_of(unsigned int cp, size_t index) const
{
    return find_first_of(setOf(cp), index);
}
size_t UTFString::find_first_of(wchar_t ch, size_t index) const
{
    return find_first_of(_codePointOf(ch), index);
}

size_t UTFString::find_first_not_of(const UTFString& str, size_t index, size_t num) const
{
    return scanFirst(*this, str, index, num, false);
}
size_t UTFString::find_first_not_of(unsigned short ch, size_t index) const
{
    return find_first_not_of(UTFString(1, ch), index);
}
size_t UTFString::find_first_not_of(char ch, size_t index) const
{
    return find_first_not_of(_unitOf(ch), index);
}
size_t UTFString::find_first_not_of(unsigned int cp, size_t index) const
{
    return find_first_not_of(setOf(cp), index);
}
size_t UTFString::find_first_not_of(wchar_t ch, size_t index) const
{
    return find_first_not_of(_codePointOf(ch), index);
}

size_t UTFString::find_last_of(const UTFString& str, size_t index, size_t num) const
{
    return scanLast(*this, str, index, num, true);
}
size_t UTFString::find_last_of(unsigned short ch, size_t index) const
{
    return find_last_of(UTFString(1, ch), index);
}
size_t UTFString::find_last_of(char ch, size_t index) const
{
    return find_last_of(_unitOf(ch), index);
}
size_t UTFString::find_last_of(unsigned int cp, size_t index) const
{
    return find_last_of(setOf(cp), index);
}
size_t UTFString::find_last_of(wchar_t ch, size_t index) const
{
    return find_last_of(_codePointOf(ch), index);
}

size_t UTFString::find_last_not_of(const UTFString& str, size_t index, size_t num) const
{
    return scanLast(*this, str, index, num, false);
}
size_t UTFString::find_last_not_of(unsigned short ch, size_t index) const
{
    return find_last_not_of(UTFString(1, ch), index);
}
size_t UTFString::find_last_not_of(char ch, size_t index) const
{
    return find_last_not_of(_unitOf(ch), index);
}
size_t UTFString::find_last_not_of(unsigned int cp, size_t index) const
{
    return find_last_not_of(setOf(cp), index);
}
size_t UTFString::find_last_not_of(wchar_t ch, size_t index) const
{
    return find_last_not_of(_codePointOf(ch), index);
}

// Insertion

UTFString& UTFString::insert(size_t index, const char* s, size_t num)
{
    // Decoding into a separate string means that invalid_data is raised before mUnits is touched.
    const UTFString decoded(s, num);
    mUnits.insert(index, decoded.mUnits);
    return *this;
}

UTFString& UTFString::insert(size_t index, const wchar_t* s, size_t num)
{
    UTFString converted;
    converted._appendWide(s, num);
    mUnits.insert(index, converted.mUnits);
    return *this;
}

UTFString& UTFString::insert(size_t index, size_t num, unsigned int cp)
{
    // Testing index first raises the error before any copies are built, however large num is.
    if (index > mUnits.size())
        throw std::out_of_range("UTFString::insert: index beyond the string");
    mUnits.insert(index, _repeatCodePoint(num, cp));
    return *this;
}

size_t UTFString::_indexOf(const _base_iterator& i, const char* what) const
{
    if (i.mString == this)
    {
        // A position before the first unit becomes a huge value in the cast, so the single
        // comparison below rejects both sides. The iterator must date from after the last change
        // that could move the units, as its address is measured against the current storage.
        const size_t index = static_cast<size_t>(i.mIter - mUnits.data());
        if (index <= mUnits.size())
            return index;
    }
    throw std::out_of_range(std::string(what) + ": iterator outside the string");
}

UTFString::_fwd_iterator UTFString::insert(_fwd_iterator i, const unsigned short& ch)
{
    const size_t index = _indexOf(i, "UTFString::insert");
    mUnits.insert(index, 1, ch);
    // The insertion may have moved the units, so the result is built from the saved index and not
    // from i.
    return _fwd_iterator(&mUnits[index], this);
}

void UTFString::insert(_fwd_iterator i, _fwd_iterator start, _fwd_iterator end)
{
    const size_t index = _indexOf(i, "UTFString::insert");
    // The range is copied out before the insertion starts, so it may lie in this same string.
    mUnits.insert(index, _unitsBetween(start, end));
}

void UTFString::insert(_fwd_iterator i, size_t num, const char& ch)
{
    insert(_indexOf(i, "UTFString::insert"), num, ch);
}

void UTFString::insert(_fwd_iterator i, size_t num, const unsigned short& ch)
{
    insert(_indexOf(i, "UTFString::insert"), num, ch);
}

void UTFString::insert(_fwd_iterator i, size_t num, const unsigned int& cp)
{
    insert(_indexOf(i, "UTFString::insert"), num, cp);
}

void UTFString::insert(_fwd_iterator i, size_t num, const wchar_t& ch)
{
    insert(_indexOf(i, "UTFString::insert"), num, ch);
}

// Erasing and replacing through iterators

namespace
{

// Units from the index of first up to last; none when last is not after first.
inline size_t unitsFrom(const UTFString::_fwd_iterator& first, const UTFString::_fwd_iterator& last)
{
    // A reversed range counts as empty; cast directly, its negative difference would become a huge
    // count and reach to the end of the text.
    return last > first ? static_cast<size_t>(last - first) : 0;
}

}  // namespace

UTFString::_fwd_iterator UTFString::erase(_fwd_iterator i)
{
    const size_t index = i._get_index();
    // One unit goes, not one character: erasing at the lead of a pair leaves its trail behind as a
    // character of its own.
    mUnits.erase(index, 1);
    // After the last unit is erased, index equals size() and the result is the end position.
    return _fwd_iterator(&mUnits[0] + index, this);
}

UTFString::_fwd_iterator UTFString::erase(_fwd_iterator first, _fwd_iterator last)
{
    const size_t index = first._get_index();
    mUnits.erase(index, unitsFrom(first, last));
    return _fwd_iterator(&mUnits[0] + index, this);
}

UTFString& UTFString::replace(_fwd_iterator i1, _fwd_iterator i2, const UTFString& str, size_t num)
{
    // When i2 is not after i1 nothing is removed, and the units of str are inserted before i1.
    mUnits.replace(i1._get_index(), unitsFrom(i1, i2), str.mUnits, 0, num);
    return *this;
}

UTFString& UTFString::replace(_fwd_iterator i1, _fwd_iterator i2, size_t num, unsigned short ch)
{
    mUnits.replace(i1._get_index(), unitsFrom(i1, i2), num, ch);
    return *this;
}

}  // namespace qor
