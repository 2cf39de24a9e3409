// The text helpers on arbitrary text: splitting and tokenising with small split limits, the
// wildcard match, replacing, and the path helpers. The first byte chooses the options; the rest
// is cut at the first two NUL bytes into a text, a second text (delimiters, pattern, search
// text) and a third (quote characters, replacement).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ZorvaneBase/Util/QorStringUtil.h"

using qor::StringUtil;

namespace
{

void require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t options = data[0];
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t cut1 = rest.find('\0');
    const std::string text = rest.substr(0, cut1);
    const std::string second = cut1 == std::string::npos ? " " : rest.substr(cut1 + 1);
    const std::size_t cut2 = second.find('\0');
    const std::string other = cut2 == std::string::npos ? "\"" : second.substr(cut2 + 1);
    const std::string arg = second.substr(0, cut2);

    const unsigned int maxSplits = options & 7;  // 0: no limit
    const bool flag = (options & 8) != 0;

    const auto tokens = StringUtil::split(text, arg, maxSplits, flag);
    require(!maxSplits || flag || tokens.size() <= maxSplits + 1);
    StringUtil::tokenise(text, arg, other, maxSplits);
    StringUtil::match(text, arg, flag);

    // Without a search text nothing changes; replacing it by itself changes nothing either.
    const std::string replaced = StringUtil::replaceAll(text, arg, other);
    if (arg.empty() || arg == other)
        require(replaced == text);

    const std::string normal = StringUtil::normalizeFilePath(text, flag);
    require(normal.size() <= text.size());
    StringUtil::standardisePath(text);

    // The parts put together give the name back, with slashes.
    std::string base, ext, path, file;
    StringUtil::splitFullFilename(text, base, ext, path);
    StringUtil::splitFilename(text, file, path);
    std::string slashed = text;
    for (char& c : slashed)
        if (c == '\\')
            c = '/';
    require(path + file == slashed);
    require(file.find('.') == std::string::npos ? base == file && ext.empty()
                                                : base + "." + ext == file);
    return 0;
}
