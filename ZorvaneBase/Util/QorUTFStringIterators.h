// The iterators of UTFString (included by QorUTFString.h; not meant to be included alone).
//
// Each iterator is a plain pointer to a unit of the string plus a pointer to the string itself.
// Steps are single units (++ enters the middle of a surrogate pair); moveNext and movePrev on the
// forward kinds step over a whole character. Anything that reallocates the string's storage
// leaves its iterators dangling, except the one through which setCharacter was called.
//
// Forward iterators refer to the unit at their position; reverse iterators to the unit before it,
// so rbegin() sits at size() and refers to the last unit. Iterators of the same direction compare
// and subtract across the const and non-const kinds.
#pragma once

#include "ZorvaneBase/Util/QorUTFString.h"

#include <cstddef>
#include <iterator>

namespace qor
{

class UTFString::_base_iterator
{
public:
    typedef std::random_access_iterator_tag iterator_category;
    typedef unsigned short value_type;
    typedef std::ptrdiff_t difference_type;
    typedef unsigned short* pointer;
    typedef unsigned short& reference;

    // Forward iterators of either kind: by position.
    friend bool operator==(const _const_fwd_iterator& a, const _const_fwd_iterator& b);
    friend bool operator!=(const _const_fwd_iterator& a, const _const_fwd_iterator& b);
    friend bool operator<(const _const_fwd_iterator& a, const _const_fwd_iterator& b);
    friend bool operator<=(const _const_fwd_iterator& a, const _const_fwd_iterator& b);
    friend bool operator>(const _const_fwd_iterator& a, const _const_fwd_iterator& b);
    friend bool operator>=(const _const_fwd_iterator& a, const _const_fwd_iterator& b);
    friend difference_type operator-(const _const_fwd_iterator& a, const _const_fwd_iterator& b);
    // Reverse iterators of either kind: a is before b when its position is higher.
    friend bool operator==(const _const_rev_iterator& a, const _const_rev_iterator& b);
    friend bool operator!=(const _const_rev_iterator& a, const _const_rev_iterator& b);
    friend bool operator<(const _const_rev_iterator& a, const _const_rev_iterator& b);
    friend bool operator<=(const _const_rev_iterator& a, const _const_rev_iterator& b);
    friend bool operator>(const _const_rev_iterator& a, const _const_rev_iterator& b);
    friend bool operator>=(const _const_rev_iterator& a, const _const_rev_iterator& b);
    friend difference_type operator-(const _const_rev_iterator& a, const _const_rev_iterator& b);

protected:
    friend class UTFString;

    _base_iterator() : mIter(nullptr), mString(nullptr) {}
    _base_iterator(unsigned short* position, UTFString* string) : mIter(position), mString(string)
    {
    }

    void _seekFwd(size_t n) { mIter += n; }
    void _seekRev(size_t n) { mIter -= n; }
    void _become(const _base_iterator& i)
    {
        mIter = i.mIter;
        mString = i.mString;
    }
    bool _test_begin() const { return mIter == _first(); }
    bool _test_end() const { return mIter == _first() + mString->mUnits.size(); }
    size_t _get_index() const { return static_cast<size_t>(mIter - _first()); }
    void _jump_to(size_t index) { mIter = _first() + index; }
    // One character on: a step into the trail of a pair takes one more.
    void _moveNext()
    {
        _seekFwd(1);
        if (!_test_end() && _utf16_surrogate_follow(mIter[0]) && _utf16_surrogate_lead(mIter[-1]))
            _seekFwd(1);
    }
    // One character back: a step onto the trail of a pair takes one more. Not at unit 0.
    void _movePrev()
    {
        _seekRev(1);
        if (!_test_begin() && _utf16_surrogate_follow(mIter[0]) && _utf16_surrogate_lead(mIter[-1]))
            _seekRev(1);
    }
    unsigned int _getCharacter() const { return mString->getChar(_get_index()); }
    // setChar at this index, then back at the same index of the (possibly moved) storage.
    int _setCharacter(unsigned int cp)
    {
        const size_t index = _get_index();
        const int result = mString->setChar(index, cp);
        _jump_to(index);
        return result;
    }

    unsigned short* mIter;
    UTFString* mString;

private:
    unsigned short* _first() const { return &mString->mUnits[0]; }
};

// Unit steps and random access, the same for the four kinds: Dir is +1 for the forward kinds and
// -1 for the reverse ones, which refer to the unit before their position; Unit is const for the
// const kinds; Self is the kind itself.
template <class Self, class Unit, int Dir>
class UTFString::_unit_steps : public _base_iterator
{
public:
    typedef Unit* pointer;
    typedef Unit& reference;

    Self& operator++()
    {
        mIter += Dir;
        return self();
    }
    Self operator++(int)
    {
        Self old(self());
        mIter += Dir;
        return old;
    }
    Self& operator--()
    {
        mIter -= Dir;
        return self();
    }
    Self operator--(int)
    {
        Self old(self());
        mIter -= Dir;
        return old;
    }
    Self& operator+=(difference_type n)
    {
        mIter += Dir * n;
        return self();
    }
    Self& operator-=(difference_type n)
    {
        mIter -= Dir * n;
        return self();
    }
    Self operator+(difference_type n) const { return Self(self()) += n; }
    Self operator-(difference_type n) const { return Self(self()) -= n; }
    friend Self operator+(difference_type n, const Self& i) { return i + n; }

    Unit& operator*() const { return mIter[kAt]; }
    // The unit that *(it + n) gives.
    Unit& operator[](difference_type n) const { return mIter[Dir * n + kAt]; }

protected:
    // Where the referred unit lies from the position.
    static constexpr difference_type kAt = Dir > 0 ? 0 : -1;

    _unit_steps() {}
    _unit_steps(unsigned short* position, UTFString* string) : _base_iterator(position, string) {}

private:
    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }
};

class UTFString::_fwd_iterator : public _unit_steps<_fwd_iterator, unsigned short, 1>
{
public:
    _fwd_iterator() {}

    // Characters
    _fwd_iterator& moveNext()
    {
        _moveNext();
        return *this;
    }
    _fwd_iterator& movePrev()
    {
        _movePrev();
        return *this;
    }
    unsigned int getCharacter() const { return _getCharacter(); }
    // The string's setChar at this index: -1, 0 or +1 for the change of its size.
    int setCharacter(unsigned int cp) { return _setCharacter(cp); }

private:
    friend class UTFString;
    _fwd_iterator(unsigned short* position, UTFString* string) : _unit_steps(position, string) {}
};

class UTFString::_const_fwd_iterator
    : public _unit_steps<_const_fwd_iterator, const unsigned short, 1>
{
public:
    _const_fwd_iterator() {}
    _const_fwd_iterator(const _fwd_iterator& i) { _become(i); }

    // Characters
    _const_fwd_iterator& moveNext()
    {
        _moveNext();
        return *this;
    }
    _const_fwd_iterator& movePrev()
    {
        _movePrev();
        return *this;
    }
    unsigned int getCharacter() const { return _getCharacter(); }

private:
    friend class UTFString;
    _const_fwd_iterator(const unsigned short* position, const UTFString* string)
        : _unit_steps(const_cast<unsigned short*>(position), const_cast<UTFString*>(string))
    {
    }
};

class UTFString::_rev_iterator : public _unit_steps<_rev_iterator, unsigned short, -1>
{
public:
    _rev_iterator() {}

private:
    friend class UTFString;
    _rev_iterator(unsigned short* position, UTFString* string) : _unit_steps(position, string) {}
};

class UTFString::_const_rev_iterator
    : public _unit_steps<_const_rev_iterator, const unsigned short, -1>
{
public:
    _const_rev_iterator() {}
    _const_rev_iterator(const _rev_iterator& i) { _become(i); }

private:
    friend class UTFString;
    _const_rev_iterator(const unsigned short* position, const UTFString* string)
        : _unit_steps(const_cast<unsigned short*>(position), const_cast<UTFString*>(string))
    {
    }
};

// Comparisons and differences of the same direction
inline bool operator==(const UTFString::_const_fwd_iterator& a,
                       const UTFString::_const_fwd_iterator& b)
{
    return a.mIter == b.mIter;
}
inline bool operator!=(const UTFString::_const_fwd_iterator& a,
                       const UTFString::_const_fwd_iterator& b)
{
    return a.mIter != b.mIter;
}
inline bool operator<(const UTFString::_const_fwd_iterator& a,
                      const UTFString::_const_fwd_iterator& b)
{
    return a.mIter < b.mIter;
}
inline bool operator<=(const UTFString::_const_fwd_iterator& a,
                       const UTFString::_const_fwd_iterator& b)
{
    return a.mIter <= b.mIter;
}
inline bool operator>(const UTFString::_const_fwd_iterator& a,
                      const UTFString::_const_fwd_iterator& b)
{
    return a.mIter > b.mIter;
}
inline bool operator>=(const UTFString::_const_fwd_iterator& a,
                       const UTFString::_const_fwd_iterator& b)
{
    return a.mIter >= b.mIter;
}
inline std::ptrdiff_t operator-(const UTFString::_const_fwd_iterator& a,
                                const UTFString::_const_fwd_iterator& b)
{
    return a.mIter - b.mIter;
}
inline bool operator==(const UTFString::_const_rev_iterator& a,
                       const UTFString::_const_rev_iterator& b)
{
    return a.mIter == b.mIter;
}
inline bool operator!=(const UTFString::_const_rev_iterator& a,
                       const UTFString::_const_rev_iterator& b)
{
    return a.mIter != b.mIter;
}
inline bool operator<(const UTFString::_const_rev_iterator& a,
                      const UTFString::_const_rev_iterator& b)
{
    return a.mIter > b.mIter;
}
inline bool operator<=(const UTFString::_const_rev_iterator& a,
                       const UTFString::_const_rev_iterator& b)
{
    return a.mIter >= b.mIter;
}
inline bool operator>(const UTFString::_const_rev_iterator& a,
                      const UTFString::_const_rev_iterator& b)
{
    return a.mIter < b.mIter;
}
inline bool operator>=(const UTFString::_const_rev_iterator& a,
                       const UTFString::_const_rev_iterator& b)
{
    return a.mIter <= b.mIter;
}
inline std::ptrdiff_t operator-(const UTFString::_const_rev_iterator& a,
                                const UTFString::_const_rev_iterator& b)
{
    return b.mIter - a.mIter;
}

// Iterator access
inline UTFString::_fwd_iterator UTFString::begin()
{
    return _fwd_iterator(&mUnits[0], this);
}
inline UTFString::_const_fwd_iterator UTFString::begin() const
{
    return _const_fwd_iterator(mUnits.data(), this);
}
inline UTFString::_fwd_iterator UTFString::end()
{
    return _fwd_iterator(&mUnits[0] + mUnits.size(), this);
}
inline UTFString::_const_fwd_iterator UTFString::end() const
{
    return _const_fwd_iterator(mUnits.data() + mUnits.size(), this);
}
inline UTFString::_rev_iterator UTFString::rbegin()
{
    return _rev_iterator(&mUnits[0] + mUnits.size(), this);
}
inline UTFString::_const_rev_iterator UTFString::rbegin() const
{
    return _const_rev_iterator(mUnits.data() + mUnits.size(), this);
}
inline UTFString::_rev_iterator UTFString::rend()
{
    return _rev_iterator(&mUnits[0], this);
}
inline UTFString::_const_rev_iterator UTFString::rend() const
{
    return _const_rev_iterator(mUnits.data(), this);
}

}  // namespace qor
