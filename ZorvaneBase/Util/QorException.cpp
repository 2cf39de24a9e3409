// Exception: construction, the logging constructor and the full description.
#include "ZorvaneBase/Util/QorException.h"

#include "ZorvaneBase/Util/QorLogManager.h"

#include <sstream>

namespace qor
{

namespace
{
std::string textOrEmpty(const char* text)
{
    return text ? std::string(text) : std::string();
}
}  // namespace

Exception::Exception(int inNumber, const std::string& inDescription, const std::string& inSource)
    : line(0), number(inNumber), description(inDescription), source(inSource)
{
}

Exception::Exception(int inNumber, const std::string& inDescription, const std::string& inSource,
                     const char* type, const char* inFile, long inLine)
    : line(inLine),
      number(inNumber),
      typeName(textOrEmpty(type)),
      description(inDescription),
      source(inSource),
      file(textOrEmpty(inFile))
{
    // Errors are recorded where they arise; the console is left to whoever catches them.
    if (LogManager* manager = LogManager::getSingletonPtr())
        manager->logMessage(getFullDescription(), MESSAGE_ERROR, true);
}

Exception::Exception(const Exception& rhs)
    : std::exception(rhs),
      line(rhs.line),
      number(rhs.number),
      typeName(rhs.typeName),
      description(rhs.description),
      source(rhs.source),
      file(rhs.file)
{
}

Exception& Exception::operator=(const Exception& rhs)
{
    description = rhs.description;
    number = rhs.number;
    source = rhs.source;
    file = rhs.file;
    line = rhs.line;
    typeName = rhs.typeName;
    fullDesc.clear();  // rebuilt from the copied fields on the next request
    return *this;
}

Exception::~Exception() noexcept = default;

const std::string& Exception::getFullDescription() const
{
    if (fullDesc.empty())
    {
        std::ostringstream desc;
        desc << "QOR EXCEPTION(" << number << ":" << typeName << "): " << description << " in "
             << source;
        if (line > 0)
            desc << " at " << file << " (line " << line << ")";
        fullDesc = desc.str();
    }
    return fullDesc;
}

const char* Exception::what() const noexcept
{
    try
    {
        return getFullDescription().c_str();
    }
    catch (...)
    {
        return "QOR EXCEPTION: the description could not be built";
    }
}

FileNotFoundException::~FileNotFoundException() noexcept = default;
IOException::~IOException() noexcept = default;
InternalErrorException::~InternalErrorException() noexcept = default;
InvalidCallException::~InvalidCallException() noexcept = default;
InvalidParametersException::~InvalidParametersException() noexcept = default;
InvalidStateException::~InvalidStateException() noexcept = default;
ItemIdentityException::~ItemIdentityException() noexcept = default;
RenderingAPIException::~RenderingAPIException() noexcept = default;
RuntimeAssertionException::~RuntimeAssertionException() noexcept = default;
UnimplementedException::~UnimplementedException() noexcept = default;

}  // namespace qor
