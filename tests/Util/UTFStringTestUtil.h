// Assertions shared by the UTF-16 string tests: strings built from unit lists and bytes, units
// and bytes compared as hexadecimal text so that a failure shows exactly which unit differs, and
// the expected invalid_data text.
#pragma once
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ZorvaneBase/Util/QorUTFString.h"

namespace zorvane_test
{

using Units = std::vector<unsigned short>;

inline qor::UTFString FromUnits(const Units& units)
{
    return qor::UTFString(units.data(), units.size());
}

// Bytes from their values, zeros included.
inline std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

// "0061 D83D" for units, "41 C3" for bytes.
template <class T>
std::string Hex(const T* p, std::size_t n, int width)
{
    std::string out;
    char buf[16];
    for (std::size_t i = 0; i < n; ++i)
    {
        std::snprintf(buf, sizeof buf, "%s%0*X", i ? " " : "", width, static_cast<unsigned>(p[i]));
        out += buf;
    }
    return out;
}
inline std::string Hex(const Units& u)
{
    return Hex(u.data(), u.size(), 4);
}
inline std::string Hex(const qor::UTFString& s)
{
    return Hex(s.data(), s.size(), 4);
}
inline std::string HexBytes(const std::string& s)
{
    return Hex(reinterpret_cast<const unsigned char*>(s.data()), s.size(), 2);
}

inline void ExpectUnits(const qor::UTFString& s, const Units& expected,
                        const std::string& what = {})
{
    EXPECT_EQ(Hex(s), Hex(expected)) << what;
    EXPECT_EQ(s.c_str()[s.size()], 0u) << what << ": not zero-terminated";
}

// f() must raise invalid_data with exactly this text.
template <class F>
void ExpectInvalidData(F f, const std::string& text, const std::string& what = {})
{
    try
    {
        f();
        ADD_FAILURE() << what << ": no invalid_data, expected \"" << text << "\"";
    }
    catch (const qor::UTFString::invalid_data& e)
    {
        EXPECT_EQ(std::string(e.what()), text) << what;
    }
}

}  // namespace zorvane_test
