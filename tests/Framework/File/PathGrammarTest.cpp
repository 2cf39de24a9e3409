// The Windows path grammar of APath: taking paths apart, building and editing them, comparing
// them, and the UTF-8 check that guards every parsing operation.
#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "ZorvaneBase/Framework/File/ANativePath.h"
#include "ZorvaneBase/Framework/File/APath.h"

using Zorvane::APath;

namespace
{

// Tests path handling mostly by tables: a row holds an input with its expected results, a loop
// runs the rows through the methods, and the input is printed on failure to tell which row broke.
// The rows also serve as worked examples of the grammar. Methods that take a path apart return
// pieces of the raw text with its backslashes, while those that edit or join give slashes. The
// later tests cover comparison and encoding, where malformed UTF-8 must raise one particular error
// code.
struct PartsCase
{
    const char* path;
    const char* directory;
    // Starts after the last separator or the drive's colon, so C:rel gives rel. It is empty after
    // a trailing separator and for a bare server name.
    const char* fileName;
    // Held without its dot and taken from the file name alone, so dir.d/file has none. A leading
    // dot does not begin one: .profile has none, .x.y has y. Text from a stream's colon on is left
    // out, so a.b:stream.c gives b.
    const char* extension;
    // Backslashes become slashes and a single trailing dot goes, so "a.." becomes "a.". Doubled
    // separators stay, and ".." is not resolved against the directory before it.
    const char* normalized;
    // True for a leading separator or a colon, even one that is no drive's: C:rel and a.b:stream.c
    // both count as full.
    bool fullPath;
};

// One row per shape of path: drives, servers, device prefixes, trailing separators, streams,
// dots and extensions.
const PartsCase kParts[] = {
    {"C:\\dir\\file.txt", "C:\\dir", "file.txt", "txt", "C:/dir/file.txt", true},
    {"C:/dir/sub/", "C:/dir/sub", "", "", "C:/dir/sub/", true},
    {"C:\\", "C:\\", "", "", "C:/", true},
    {"C:", "C:", "", "", "C:", true},
    {"C:rel", "C:", "rel", "", "C:rel", true},
    {"C:\\file", "C:\\", "file", "", "C:/file", true},
    {"C:\\dir\\\\", "C:\\dir", "", "", "C:/dir//", true},
    {"\\\\server\\share\\a.b", "\\\\server\\share", "a.b", "b", "//server/share/a.b", true},
    {"\\\\server", "\\\\server", "", "", "//server", true},
    {"\\\\server\\", "\\\\server\\", "", "", "//server/", true},
    {"\\\\?\\C:\\x\\y.z", "\\\\?\\C:\\x", "y.z", "z", "//?/C:/x/y.z", true},
    {"\\\\.\\pipe\\p", "\\\\.\\pipe", "p", "", "//./pipe/p", true},
    {"\\?"
     "?\\C:\\x",
     "\\?"
     "?\\C:",
     "x", "",
     "/?"
     "?/C:/x",
     true},
    // With two separators after it "\\?" reads as a server name, of the same length.
    {"\\\\?\\\\x", "\\\\?\\\\", "x", "", "//?//x", true},
    {"/usr/x", "/usr", "x", "", "/usr/x", true},
    {"/", "/", "", "", "/", true},
    {"archive.tar.gz", "", "archive.tar.gz", "gz", "archive.tar.gz", false},
    {".profile", "", ".profile", "", ".profile", false},
    {"..", "", "..", "", ".", false},
    {".", "", ".", "", "", false},
    {"file.", "", "file.", "", "file", false},
    {"a..", "", "a..", "", "a.", false},
    {"a\\b\\..", "a\\b", "..", "", "a/b/.", false},
    {"a.b:stream.c", "", "a.b:stream.c", "b", "a.b:stream.c", true},
    {"dir/.x.y", "dir", ".x.y", "y", "dir/.x.y", false},
    {"dir.d/file", "dir.d", "file", "", "dir.d/file", false},
    {"d\xC3\xA9j\xC3\xA0\\\xE2\x82\xAC.t\xC3\xA9", "d\xC3\xA9j\xC3\xA0", "\xE2\x82\xAC.t\xC3\xA9",
     "t\xC3\xA9", "d\xC3\xA9j\xC3\xA0/\xE2\x82\xAC.t\xC3\xA9", false},
    {"", "", "", "", "", false},
};

TEST(PathGrammar, TakesPathsApart)
{
    for (const PartsCase& c : kParts)
    {
        const APath path(c.path);
        EXPECT_EQ(path.GetDirectory(), c.directory) << c.path;
        EXPECT_EQ(path.GetFileName(), c.fileName) << c.path;
        EXPECT_EQ(path.GetExtension(), c.extension) << c.path;
        EXPECT_EQ(path.IsFullPath(), c.fullPath) << c.path;
        // Normalize changes its object, so it gets one of its own.
        APath normalized(c.path);
        normalized.Normalize();
        EXPECT_EQ(normalized.GetString(), c.normalized) << c.path;
    }
}

TEST(PathGrammar, ReplacesTheExtension)
{
    // The new extension may come with or without its dot, and an empty one takes the old dot away
    // too. A stream goes with the old extension: a.b:stream.c with png gives a.png. The name ".."
    // is kept whole and gains .png, while "file." first loses its final dot.
    const struct
    {
        const char* path;
        const char* ext;
        const char* result;
    } cases[] = {
        {"C:\\dir\\file.txt", "png", "C:/dir/file.png"},
        {"C:\\dir\\file.txt", ".png", "C:/dir/file.png"},
        {"C:\\dir\\file.txt", "", "C:/dir/file"},
        {"C:/dir/sub/", "png", "C:/dir/sub/.png"},
        {"a.b:stream.c", "png", "a.png"},
        {"noext:stream", "png", "noext.png"},
        {"file.", "png", "file.png"},
        {".profile", "png", ".profile.png"},
        {"..", "png", "...png"},
        {"dir.d\\file", "x", "dir.d/file.x"},
    };
    for (const auto& c : cases)
    {
        // Constness picks the overload: this object is edited in place, while the const one below
        // returns a new path.
        APath inPlace(c.path);
        inPlace.ReplaceExtenstion(c.ext);
        EXPECT_EQ(inPlace.GetString(), c.result) << c.path << " + " << c.ext;

        const APath original(c.path);
        EXPECT_EQ(original.ReplaceExtenstion(c.ext).GetString(), c.result) << c.path;
        EXPECT_EQ(original.GetString(), c.path) << "the const form leaves the path alone";
    }
}

TEST(PathGrammar, BuildsPathsInGenericForm)
{
    const struct
    {
        const char* base;
        const char* name;
        // A slash is put between the two unless the name brings its own separator; one at the end
        // of the base is not looked at, hence C:/data//model.xml. An empty name returns the base
        // as it was, backslashes included.
        const char* appended;  // AppendFileName and operator+
        // Differs for an empty name only: the slash is added all the same, so two empty texts give
        // "/".
        const char* combined;  // CombinePath
    } cases[] = {
        {"C:\\x", "y\\z", "C:/x/y/z", "C:/x/y/z"},
        {"C:/data/", "model.xml", "C:/data//model.xml", "C:/data//model.xml"},
        {"C:\\x", "\\y", "C:/x/y", "C:/x/y"},
        {"", "x", "/x", "/x"},
        {"C:\\x", "", "C:\\x", "C:/x/"},
        {"", "", "", "/"},
    };
    for (const auto& c : cases)
    {
        const APath base(c.base);
        EXPECT_EQ(base.AppendFileName(c.name).GetString(), c.appended) << c.base << " + " << c.name;
        EXPECT_EQ((base + c.name).GetString(), c.appended) << c.base << " + " << c.name;
        EXPECT_EQ(APath::CombinePath(c.base, c.name), c.combined) << c.base << " + " << c.name;
    }
    // Append joins the texts with no separator of its own, but still turns backslashes into
    // slashes.
    EXPECT_EQ(APath("C:/dir").Append(APath("file")).GetString(), "C:/dirfile");
    EXPECT_EQ(APath("C:\\dir").Append(APath("\\file")).GetString(), "C:/dir/file");
}

TEST(PathGrammar, ComparesRawTextWithoutCase)
{
    EXPECT_TRUE(APath("a/B") == APath("A/b"));
    EXPECT_FALSE(APath("a/B") != APath("A/b"));
    // Nothing is normalized before comparing, so one place written with two kinds of separator
    // gives two different values.
    EXPECT_TRUE(APath("a/b") != APath("a\\b"));
    EXPECT_TRUE(APath("dir/") != APath("dir"));
    EXPECT_TRUE(APath("") == APath());
    // The type of text is not part of the value.
    EXPECT_TRUE(APath("x", APath::CODE_TYPE_UTF8) == APath("X", APath::CODE_TYPE_ANSI));
}

TEST(PathGrammar, EncodingConversionsKeepUtf8)
{
    const std::string utf8 = "C:\\caf\xC3\xA9";
    APath path;
    path.FromUtf8(utf8);
    EXPECT_EQ(path.GetString(), utf8);
    EXPECT_EQ(path.ToUtf8(), utf8);
    // The explicit length 3 keeps the zero byte in the string; without it the literal would end at
    // "a" before reaching the path.
    EXPECT_EQ(APath(std::string("a\0b", 3)).ToUtf8(), "a") << "ends at the first zero byte";
    EXPECT_EQ(APath("plain").ToANSI(), "plain");
}

// Text that is not well-formed UTF-8 throws from every operation that parses or builds it,
// and from none that only stores, compares or looks for ":".
TEST(PathGrammar, RefusesMalformedUtf8)
{
    // The first text is well formed up to its last byte, so an operation has to check all of it
    // and not just the part it returns: its directory alone would be fine.
    const std::string bad[] = {
        "dir\\\xC3",         // cut short
        "\xC0\x80",          // overlong NUL
        "\xE0\x80\xAF",      // overlong "/"
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\x80x",             // stray continuation byte
        "\xFF",
    };
    const APath good("C:/ok");
    for (const std::string& text : bad)
    {
        const APath path(text);
        // Catches both ways to fail: no exception at all, or a system_error with another code. An
        // exception of any other type leaves the lambda and fails the test.
        auto expectIllegal = [&](auto&& operation, const char* what) {
            try
            {
                operation();
                ADD_FAILURE() << what << " accepted malformed text";
            }
            catch (const std::system_error& e)
            {
                EXPECT_EQ(e.code(), std::errc::illegal_byte_sequence) << what;
            }
        };
        expectIllegal([&] { (void)path.GetDirectory(); }, "GetDirectory");
        expectIllegal([&] { (void)path.GetFileName(); }, "GetFileName");
        expectIllegal([&] { (void)path.GetExtension(); }, "GetExtension");
        expectIllegal([&] { (void)path.ReplaceExtenstion("x"); }, "ReplaceExtenstion");
        expectIllegal(
            [&] {
                APath p(text);
                p.Normalize();
            },
            "Normalize");
        expectIllegal([&] { (void)path.AppendFileName("x"); }, "AppendFileName");
        // The base is good here, so the name has to be checked in its own right.
        expectIllegal([&] { (void)good.AppendFileName(text); }, "AppendFileName of a bad name");
        expectIllegal([&] { (void)path.Append(good); }, "Append");
        expectIllegal([&] { (void)APath::CombinePath(text, "x"); }, "CombinePath");
        expectIllegal([&] { (void)path.ToUtf8(); }, "ToUtf8");
        expectIllegal([&] { (void)path.IsExist(); }, "IsExist");
        expectIllegal([&] { Zorvane::ToNativePath(text); }, "ToNativePath");

        // Appending an empty name belongs here because it hands the base back before any parsing.
        EXPECT_NO_THROW({
            (void)path.IsFullPath();
            (void)(path == good);
            (void)path.AppendFileName("");
            (void)path.ToANSI();
        });
        // These two let no encoding error out: copyFile turns it into its usual false, and
        // RemovePath just returns.
        EXPECT_FALSE(APath::copyFile(path, APath("x"))) << "copyFile reports false";
        EXPECT_NO_THROW(APath::RemovePath(path));
    }
}

TEST(PathGrammar, NativeFormUsesSlashes)
{
    // Each backslash becomes one slash and doubled separators are kept, so the length does not
    // change.
    EXPECT_EQ(Zorvane::ToNativePath("a\\b/c\\\\d"), "a/b/c//d");
    EXPECT_EQ(Zorvane::ToNativePath(""), "");
    // A four-byte character passes through byte for byte; only the backslash after it changes.
    EXPECT_EQ(Zorvane::ToNativePath("\xF0\x9F\x98\x80\\x"), "\xF0\x9F\x98\x80/x");
}

}  // namespace
