// The parameter-string parser on arbitrary text: every stored pair must come from one piece of
// the text, and reading a boolean must never fail in any other way than returning false.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "ZorvaneBase/Framework/Text/AParameterParser.h"

using zfuzz::Require;
using Zorvane::AParameterParser;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    AParameterParser parser;
    const bool found = parser.Parse(text);
    std::map<std::string, std::string> pairs;
    AParameterParser::ParseParameters(text, pairs);
    Require(found == !pairs.empty());
    for (const auto& [key, value] : pairs)
    {
        Require(parser.GetValue(key) == value);
        Require(key.find_first_of(" ;,&=") == std::string::npos);
        Require(value.find_first_of(" ;,&") == std::string::npos);
        Require(text.find(key + "=" + value) != std::string::npos);
    }

    std::vector<std::string> pieces;
    AParameterParser::ParseParameters(text, pieces);
    Require(!pieces.empty());

    bool out = false;
    const bool read = AParameterParser::ParseBool(text, out);
    bool again = true;
    Require(AParameterParser::ParseBool(text, again) == read);
    if (read)
        Require(out == again);
    return 0;
}
