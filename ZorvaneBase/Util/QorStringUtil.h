// StringUtil: static helpers over narrow text.
//
// Trimming, splitting into tokens (optionally with quoted tokens), case conversion, prefix and
// suffix tests, a '*' wildcard match, search-and-replace, and file paths handled as text
// (slashes, "." and ".." segments, directory / base name / extension). Everything works byte by
// byte: nothing decodes UTF-8. The case conversions go through the C runtime's tolower and
// toupper and so follow the process's current character locale.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <string>
#include <vector>

namespace qor
{

class ZORVANEBASE_EXPORT StringUtil
{
public:
    // Trimming
    // Removes blanks, tabs and carriage returns (not line feeds) at the right end, then at the
    // left end.
    static void trim(std::string& str, bool left = true, bool right = true);

    // Splitting
    // The tokens between runs of the delimiter characters; runs never give empty tokens, an
    // empty text gives one empty token. After maxSplits passes (0: no limit) the rest of the
    // text is the last token; a delimiter run at the very start uses up one pass. With
    // preserveDelims each token is followed by the run of delimiters that ended it.
    static std::vector<std::string> split(const std::string& str,
                                          const std::string& delims = "\t\n ",
                                          unsigned int maxSplits = 0, bool preserveDelims = false);
    // Like split, but a double delimiter where a token would begin opens a quoted token that
    // runs to the next occurrence of the same character (the quotes are dropped, single
    // delimiters inside are kept). An unclosed quote runs to the end of the text.
    static std::vector<std::string> tokenise(const std::string& str,
                                             const std::string& singleDelims = "\t\n ",
                                             const std::string& doubleDelims = "\"",
                                             unsigned int maxSplits = 0);

    // Case
    static void toLowerCase(std::string& str);
    static void toUpperCase(std::string& str);
    // The first byte and every byte after a blank go through toupper; nothing is lowered.
    static void toTitleCase(std::string& str);

    // Tests
    // Prefix / suffix tests, case-insensitive when lowerCase is true; false for an empty
    // pattern or one longer than the text.
    static bool startsWith(const std::string& str, const std::string& pattern,
                           bool lowerCase = true);
    static bool endsWith(const std::string& str, const std::string& pattern, bool lowerCase = true);
    // A forward-only '*' match: a '*' skips the text to the next byte that equals the pattern
    // byte after it, and a mismatch goes back to the last '*', which skips on from there. Text
    // and pattern must be used up together, so «abab» does not match «*ab» (the first "ab"
    // ends the pattern early) and «» does not match «*».
    static bool match(const std::string& str, const std::string& pattern,
                      bool caseSensitive = true);

    // Replacing
    // Every occurrence of replaceWhat, left to right; inserted text is not searched again. An
    // empty replaceWhat leaves the source as it is.
    static const std::string replaceAll(const std::string& source, const std::string& replaceWhat,
                                        const std::string& replaceWithWhat);

    // Paths as text
    // Backslashes become slashes and a non-empty path gets a trailing slash; "" stays "".
    static std::string standardisePath(const std::string& init);
    // Resolves "." and ".." segments, drops leading and repeated separators and writes every
    // separator as '/'; ".." segments that climb above the start are kept. Optionally lowers
    // the text.
    static std::string normalizeFilePath(const std::string& init, bool makeLowerCase = true);
    // Splits at the last slash (backslashes count as slashes): outPath keeps the slash.
    static void splitFilename(const std::string& qualifiedName, std::string& outBasename,
                              std::string& outPath);
    // Splits at the last dot, which goes to neither part.
    static void splitBaseFilename(const std::string& fullName, std::string& outBasename,
                                  std::string& outExtention);
    // splitFilename, then splitBaseFilename of the file part.
    static void splitFullFilename(const std::string& qualifiedName, std::string& outBasename,
                                  std::string& outExtention, std::string& outPath);
};

}  // namespace qor
