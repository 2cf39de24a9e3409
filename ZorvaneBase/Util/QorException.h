// Exception: the error family of the qor services.
//
// An exception carries a number (its code), the name of its class, a description, the operation
// that raised it and, when known, the source file and line. Its full description
//     QOR EXCEPTION(<number>:<type>): <description> in <source>[ at <file> (line <line>)]
// is built once, on first request, and is also the what() text. The constructor that takes a
// type name, a file and a line also writes that text into the default log of the LogManager, if
// a manager exists, as an error that never reaches the console.
//
// The library throws through raiseException, which picks the class from an ExceptionKind; hosts
// may construct and throw the classes directly.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <exception>
#include <string>

namespace qor
{

class ZORVANEBASE_EXPORT Exception : public std::exception
{
public:
    // Construction
    // No type name, no file, line 0; logs nothing.
    Exception(int number, const std::string& description, const std::string& source);
    // Stores every value (a null type name or file reads as empty text), then logs the full
    // description to the LogManager's default log when a manager exists.
    Exception(int number, const std::string& description, const std::string& source,
              const char* type, const char* file, long line);
    // Copies the fields, not the built text (rebuilt on request); logs nothing.
    Exception(const Exception& rhs);
    Exception& operator=(const Exception& rhs);
    ~Exception() noexcept override;

    // Texts
    // The full description; on the rare failure to build it, a fixed fallback text.
    const char* what() const noexcept override;
    virtual const std::string& getFullDescription() const;

    // Stored values
    virtual int getNumber() const noexcept { return number; }
    virtual const std::string& getSource() const noexcept { return source; }
    virtual const std::string& getFile() const noexcept { return file; }
    virtual long getLine() const noexcept { return line; }
    virtual const std::string& getDescription() const noexcept { return description; }

protected:
    long line;
    int number;
    std::string typeName;
    std::string description;
    std::string source;
    std::string file;
    mutable std::string fullDesc;  // empty until first built
};

// The ten concrete classes: each stores its own class name as the type name.
#define QOR_DECLARE_EXCEPTION(Name)                                                       \
    class ZORVANEBASE_EXPORT Name : public Exception                                      \
    {                                                                                     \
    public:                                                                               \
        Name(int inNumber, const std::string& inDescription, const std::string& inSource, \
             const char* inFile, long inLine)                                             \
            : Exception(inNumber, inDescription, inSource, #Name, inFile, inLine)         \
        {                                                                                 \
        }                                                                                 \
        Name(const Name& rhs) = default;                                                  \
        Name& operator=(const Name& rhs) = default;                                       \
        ~Name() noexcept override;                                                        \
    };

QOR_DECLARE_EXCEPTION(FileNotFoundException)
QOR_DECLARE_EXCEPTION(IOException)
QOR_DECLARE_EXCEPTION(InternalErrorException)
QOR_DECLARE_EXCEPTION(InvalidCallException)
QOR_DECLARE_EXCEPTION(InvalidParametersException)
QOR_DECLARE_EXCEPTION(InvalidStateException)
QOR_DECLARE_EXCEPTION(ItemIdentityException)
QOR_DECLARE_EXCEPTION(RenderingAPIException)
QOR_DECLARE_EXCEPTION(RuntimeAssertionException)
QOR_DECLARE_EXCEPTION(UnimplementedException)

#undef QOR_DECLARE_EXCEPTION

// Which class raiseException throws.
enum ExceptionKind : int
{
    EXC_IO = 0,
    EXC_INVALID_STATE = 1,
    EXC_INVALID_PARAMETERS = 2,
    EXC_RENDERING_API = 3,
    EXC_ITEM_IDENTITY = 4,
    EXC_ITEM_IDENTITY_2 = 5,  // the same class as EXC_ITEM_IDENTITY
    EXC_FILE_NOT_FOUND = 6,
    EXC_INTERNAL_ERROR = 7,
    EXC_RUNTIME_ASSERTION = 8,
    EXC_UNIMPLEMENTED = 9,
    EXC_INVALID_CALL = 10
};

// The library's one way to throw: constructs the class the kind selects (for any other kind,
// negative ones included, a plain Exception with the type name "Exception") and throws it by
// value. Callers pass the kind as the number too, and their own __FILE__ and a line. Inline, so
// it is not an exported symbol of the library.
[[noreturn]] inline void raiseException(ExceptionKind kind, int number,
                                        const std::string& description, const std::string& source,
                                        const char* file, long line)
{
    switch (static_cast<unsigned int>(kind))
    {
    case EXC_IO: throw IOException(number, description, source, file, line);
    case EXC_INVALID_STATE: throw InvalidStateException(number, description, source, file, line);
    case EXC_INVALID_PARAMETERS:
        throw InvalidParametersException(number, description, source, file, line);
    case EXC_RENDERING_API: throw RenderingAPIException(number, description, source, file, line);
    case EXC_ITEM_IDENTITY:
    case EXC_ITEM_IDENTITY_2: throw ItemIdentityException(number, description, source, file, line);
    case EXC_FILE_NOT_FOUND: throw FileNotFoundException(number, description, source, file, line);
    case EXC_INTERNAL_ERROR: throw InternalErrorException(number, description, source, file, line);
    case EXC_RUNTIME_ASSERTION:
        throw RuntimeAssertionException(number, description, source, file, line);
    case EXC_UNIMPLEMENTED: throw UnimplementedException(number, description, source, file, line);
    case EXC_INVALID_CALL: throw InvalidCallException(number, description, source, file, line);
    default: throw Exception(number, description, source, "Exception", file, line);
    }
}

}  // namespace qor
