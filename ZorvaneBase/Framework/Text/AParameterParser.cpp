// AParameterParser: cutting option texts into pieces and pairs, and reading booleans.
#include "ZorvaneBase/Framework/Text/AParameterParser.h"

#include "ZorvaneBase/Framework/Text/AStringUtil.h"

namespace Zorvane
{

namespace
{

const char* const kSeparators = " ;,&";

inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

bool AParameterParser::Parse(const std::string& text)
{
    m_Pairs.clear();
    ParseParameters(text, m_Pairs);
    return !m_Pairs.empty();
}

std::string AParameterParser::GetValue(const std::string& key) const
{
    const auto found = m_Pairs.find(key);
    return found == m_Pairs.end() ? std::string() : found->second;
}

void AParameterParser::ParseParameters(const std::string& text,
                                       std::map<std::string, std::string>& pairs)
{
    std::vector<std::string> pieces;
    ParseParameters(text, pieces);
    std::string key;
    std::string value;
    for (const std::string& piece : pieces)
        if (ParseParameter(piece, key, value))
            pairs[key] = value;
}

void AParameterParser::ParseParameters(const std::string& text, std::vector<std::string>& pieces)
{
    AStringUtil::Split(text, kSeparators, pieces, true);
}

bool AParameterParser::ParseParameter(const std::string& piece, std::string& key,
                                      std::string& value)
{
    const std::size_t equals = piece.find('=');
    if (equals == std::string::npos)
        return false;
    key = piece.substr(0, equals);
    value = piece.substr(equals + 1);
    return true;
}

bool AParameterParser::ParseBool(const std::string& text, bool& out)
{
    if (text.empty())
        return false;

    // A number after optional white space: an optional sign and digits. Only 0 and 1 (with any
    // leading zeros, and -0 or +1) give a value; other numbers leave out as it was.
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t digits = i;
    while (i < text.size() && text[i] == '0')
        ++i;
    std::size_t significant = 0;
    char first = '0';
    for (; i < text.size() && IsDigit(text[i]); ++i)
        if (significant++ == 0)
            first = text[i];
    bool delivered = false;
    if (i > digits && (significant == 0 || (significant == 1 && first == '1' && !negative)))
    {
        out = significant == 1;
        delivered = true;
    }
    // A number that is the whole text answers; anything else may still be a word.
    if (delivered && i == text.size())
        return true;

    if (AStringUtil::CompareNoCase(text, "true") == 0)
    {
        out = true;
        return true;
    }
    if (AStringUtil::CompareNoCase(text, "false") == 0)
    {
        out = false;
        return true;
    }
    return false;
}

}  // namespace Zorvane
