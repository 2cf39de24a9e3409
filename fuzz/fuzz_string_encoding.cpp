// The string encodings on arbitrary bytes: the UTF-8 test, UTF-8 -> wide -> UTF-8, the ANSI
// conversion, splitting and Base64. Only the documented exceptions may come out.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <utf8.h>

#include "FuzzCheck.h"
#include "ZorvaneBase/Framework/Text/AStringUtil.h"

using zfuzz::Require;
using Zorvane::AStringUtil;

namespace
{

// Which error, if any, decoding the text one code point at a time with utfcpp meets first:
// 0 none, 1 not_enough_room, 2 invalid_utf8, 3 invalid_code_point.
template <class Decode>
int ErrorOf(Decode decode)
{
    try
    {
        decode();
        return 0;
    }
    catch (const utf8::not_enough_room&)
    {
        return 1;
    }
    catch (const utf8::invalid_utf8&)
    {
        return 2;
    }
    catch (const utf8::invalid_code_point&)
    {
        return 3;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The decoder reports the same error as utfcpp's own code-point reader.
    Require(ErrorOf([&] { (void)AStringUtil::Utf82W(text); }) == ErrorOf([&] {
                for (auto it = text.begin(); it != text.end();)
                    (void)utf8::next(it, text.end());
            }));

    const bool structured = AStringUtil::IsTextUTF8(text);
    try
    {
        const std::wstring wide = AStringUtil::Utf82W(text);
        Require(utf8::is_valid(text.begin(), text.end()));
        const bool ascii = std::all_of(text.begin(), text.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        Require(structured == !ascii);
        bool bmp = true;
        for (const wchar_t w : wide)
            bmp = bmp && (w < 0xD800 || w > 0xDFFF);
        try
        {
            const std::string back = AStringUtil::W2Utf8(wide);
            Require(bmp && back == text);
        }
        catch (const utf8::invalid_code_point&)
        {
            Require(!bmp);
        }
    }
    catch (const utf8::exception&)
    {
        Require(!utf8::is_valid(text.begin(), text.end()));
    }

    (void)AStringUtil::ANSI2Utf8(text);

    std::vector<std::string> pieces;
    const std::string delimiters = text.substr(0, size % 4);
    AStringUtil::Split(text, delimiters, pieces, size % 2 == 0);
    Require(!pieces.empty());

    std::ostringstream base64;
    AStringUtil::EncodeBase64(std::vector<char>(text.begin(), text.end()), base64);
    Require(base64.str().size() == (size + 2) / 3 * 4);
    return 0;
}
