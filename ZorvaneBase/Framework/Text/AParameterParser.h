// AParameterParser: short option texts of key=value pairs, such as "size=big;mode=fast debug=1".
//
// Pairs are separated by any run of blanks, ";", "," and "&"; a piece without "=" is skipped.
// Keys and values are kept exactly as cut from the text, in a map ordered by key. The static
// members serve callers that want the pieces or the pairs without an object. Nothing throws.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <map>
#include <string>
#include <vector>

namespace Zorvane
{

class ZORVANEBASE_EXPORT AParameterParser
{
public:
    AParameterParser() = default;

    // Parsing into this object
    // Replaces the pairs by those of text; true when at least one pair was found.
    bool Parse(const std::string& text);
    // The value stored for key, or an empty string.
    std::string GetValue(const std::string& key) const;
    // ParseBool of text itself; the stored pairs are not consulted.
    bool GetBool(const std::string& text, bool& out) { return ParseBool(text, out); }

    // Parsing without an object
    // Adds the pairs of text to pairs; a key seen again takes the later value.
    static void ParseParameters(const std::string& text, std::map<std::string, std::string>& pairs);
    // Replaces pieces by the pieces of text between separators.
    static void ParseParameters(const std::string& text, std::vector<std::string>& pieces);
    // Splits piece at its first "="; false (key and value untouched) without one.
    static bool ParseParameter(const std::string& piece, std::string& key, std::string& value);
    // Reads "0"/"1" (after optional white space, with leading zeros and a sign) or "true"/"false"
    // in any case. True when text was read as a boolean; out is set only by a value read.
    static bool ParseBool(const std::string& text, bool& out);

private:
    std::map<std::string, std::string> m_Pairs;
};

}  // namespace Zorvane
