// AStringUtil: text in its three encodings (narrow ANSI, narrow UTF-8, wide UTF-16) and a few
// text tools: case-insensitive comparison, telling UTF-8 from ANSI, Base64, random UUIDs,
// splitting at delimiter characters and regular-expression replacement through a callback.
//
// "ANSI" is the encoding of the user's default locale; when the environment names no locale, or
// one that is not installed, C.UTF-8 stands in. Wide strings hold UTF-16 code units, one per
// element, whatever the width of wchar_t.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace Zorvane
{

class ZORVANEBASE_EXPORT AStringUtil
{
public:
    // A process-wide empty string.
    static const std::string& Blank;

    // ANSI <-> wide, through the C library's process locale. Both switch the process locale to the
    // user's default and leave it so: ANSI2Unicode the character types (LC_CTYPE), Unicode2ANSI
    // every category (LC_ALL). Characters beyond U+FFFF travel as surrogate pairs. Text that the
    // locale cannot convert throws std::length_error; an empty text returns at once.
    static std::wstring ANSI2Unicode(const std::string& text);
    static std::string Unicode2ANSI(const std::wstring& text);

    // ANSI <-> UTF-8 through Boost.Locale, without touching the process locale. Characters that
    // cannot be converted are dropped.
    static std::string ANSI2Utf8(const std::string& text);
    static std::string Utf8ToANSI(const std::string& text);

    // UTF-8 -> UTF-16. A character above U+FFFF becomes a surrogate pair. Throws
    // utf8::not_enough_room (cut short), utf8::invalid_utf8 (bad or overlong sequence) or
    // utf8::invalid_code_point (surrogate, above U+10FFFF).
    static std::wstring Utf82W(const std::string& text);
    // Wide -> UTF-8, each element one character of the Basic Multilingual Plane. Throws
    // utf8::invalid_code_point for a surrogate (pairs are not joined) or an element above 0xFFFF.
    static std::string W2Utf8(const std::wstring& text);

    // Case-insensitive comparison up to the first zero byte, each byte lowered by the process
    // locale: negative, zero or positive as a sorts before, equal to or after b.
    static int CompareNoCase(const std::string& a, const std::string& b);

    // Whether the bytes form UTF-8 with at least one non-ASCII character. Checks the structure
    // only (lead and continuation bytes); pure ASCII and empty text give false.
    static bool IsTextUTF8(const std::string& text);

    // Writes the standard Base64 text of the bytes to out, padded with "=", without line breaks.
    static void EncodeBase64(const std::vector<char>& bytes, std::ostream& out);

    // A new random (version 4) UUID as 36 lower-case characters, 8-4-4-4-12.
    static std::string NewUUID();

    // Replaces out by the pieces of text between any of the delimiter characters. With compress
    // a run of delimiters separates once; otherwise empty pieces appear between adjacent ones.
    static void Split(const std::string& text, const std::string& delimiters,
                      std::vector<std::string>& out, bool compress);

    // text with every match of the (Perl-syntax) pattern replaced by fn of the matched text,
    // inserted literally. Bad patterns throw Boost.Regex's error.
    static std::string regex_replace(const std::string& text, const std::string& pattern,
                                     const std::function<std::string(const std::string&)>& fn);

private:
    AStringUtil();
};

}  // namespace Zorvane
