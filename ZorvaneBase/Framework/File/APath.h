// APath: the framework's path value, one narrow string kept exactly as the caller gave it.
//
// The text is read with the Windows path grammar on every system, so that a path written in a
// document or setting on Windows means the same here: "\" and "/" both separate, a drive "C:",
// a server "\\server" and the device prefixes "\\?", "\\." and "\??" are root names. Operations
// that build a path return "/"-separated text. Comparison ignores case, byte by byte, without
// parsing. Operations that parse or build check the text as UTF-8 first and throw
// std::system_error when it is not (see ANativePath.h); only the file-system operations hand the
// text to the system.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <string>
#include <utility>

namespace Zorvane
{

class ZORVANEBASE_EXPORT APath
{
public:
    // Which encoding the caller says the text is in; the text is stored unchanged either way.
    enum EnumCodeType
    {
        CODE_TYPE_ANSI = 0,
        CODE_TYPE_UTF8 = 1
    };

    // Construction
    APath() = default;
    APath(const std::string& text, EnumCodeType type = CODE_TYPE_ANSI) : m_Path(text)
    {
        (void)type;
    }

    // The text
    const std::string& GetString() const { return m_Path; }
    bool IsEmpty() const { return m_Path.empty(); }

    // Case-insensitive comparison of the raw texts: "a/B" equals "A/b", "a/b" differs from "a\b".
    bool operator==(const APath& other) const;
    bool operator!=(const APath& other) const { return !(*this == other); }

    // Building new paths (results in generic "/" form)
    // This text immediately followed by other's text; no separator is inserted.
    APath Append(const APath& other) const;
    // Joins name with one "/" unless name begins with a separator; an empty name returns this
    // path unchanged.
    APath AppendFileName(const std::string& name) const;
    APath operator+(const std::string& name) const { return AppendFileName(name); }
    // As AppendFileName on first, but an empty second still adds the "/".
    static std::string CombinePath(const std::string& first, const std::string& second);

    // Taking the path apart (the separators as they stand)
    const std::string GetDirectory() const;
    const std::string GetFileName() const;
    // The extension without its dot: "gz" for "archive.tar.gz", empty for "file." and ".profile".
    const std::string GetExtension() const;

    // Replaces the extension (a leading "." is added to ext when missing); "" removes it.
    void ReplaceExtenstion(const std::string& ext);
    APath ReplaceExtenstion(const std::string& ext) const;
    // Generic form, then one trailing "." dropped; ".." components and repeated separators stay.
    void Normalize();

    // True for a text with a ":" anywhere (a drive or a stream) and for one that begins with a
    // separator (a root path here, a UNC or root path in the Windows grammar).
    bool IsFullPath() const;

    // The file system
    // Whether the path exists, following links; failures other than "not found" throw
    // std::filesystem::filesystem_error.
    bool IsExist() const;
    // Creates this one directory: true when created, false when a directory of that name exists;
    // throws on any other failure (missing parent, a file of that name, no access).
    bool CreatePath();
    // Creates the directory and every missing parent when the path does not exist.
    static void EnsurePath(const APath& path);
    // Removes every file of the tree below path, then path itself if it is an empty directory by
    // then. Directories below it stay, and links to directories are never followed (a link
    // named as path is left alone too, with or without a separator after it); every other link
    // is removed as a link, one that loops included. The tree is walked by descriptor, never by
    // path, so a directory swapped for a link during the walk is not entered, and trees deeper
    // than the system's path limit are walked too. Stops silently at the first failure.
    static void RemovePath(const APath& path);
    // Copies one file, never over an existing one: false on every failure.
    static bool copyFile(const APath& from, const APath& to);

    // Encodings
    // The text as UTF-8, ending at its first zero byte: text to show or store. It is never the
    // form a path reaches the system in, which is ToNativePath's (a zero byte is refused there).
    const std::string ToUtf8() const;
    // The text in the ANSI code page when it is UTF-8, otherwise unchanged.
    const std::string ToANSI() const;
    // Stores text as it is.
    void FromUtf8(const std::string& text) { m_Path = text; }

private:
    std::string m_Path;
};

}  // namespace Zorvane
