// Named parameters: the dictionary registry and reading and writing parameters by name.
#include "ZorvaneBase/Util/QorStringInterface.h"

namespace qor
{

// Made before the library's other load-time objects, so that nothing loaded after the library
// can reach it unmade; it stays until the library unloads.
ParamDictionaryMap StringInterface::msDictionary __attribute__((init_priority(101)));

ParamCommand::~ParamCommand() = default;

// ParamDictionary

ParamDictionary::ParamDictionary() = default;
ParamDictionary::~ParamDictionary() = default;
ParamDictionary::ParamDictionary(const ParamDictionary&) = default;
ParamDictionary::ParamDictionary(ParamDictionary&&) noexcept = default;
ParamDictionary& ParamDictionary::operator=(const ParamDictionary&) = default;
ParamDictionary& ParamDictionary::operator=(ParamDictionary&&) noexcept = default;

// The definition is appended while the command is stored by name, so adding "a" twice lists it
// twice but leaves only the second command reachable. Only the pointer is kept: copies of the
// dictionary share the command objects, and the destructor does not delete them.
void ParamDictionary::addParameter(const ParameterDef& paramDef, ParamCommand* command)
{
    mParamDefs.push_back(paramDef);
    mParamCommands[paramDef.name] = command;
}

ParamCommand* ParamDictionary::getParamCommand(const std::string& name)
{
    // The cast selects the const overload; without it this call would recurse endlessly.
    return static_cast<const ParamDictionary*>(this)->getParamCommand(name);
}

ParamCommand* ParamDictionary::getParamCommand(const std::string& name) const
{
    const auto it = mParamCommands.find(name);
    return it == mParamCommands.end() ? nullptr : it->second;
}

// StringInterface

StringInterface::~StringInterface() = default;

// Objects given the same className share one dictionary: the first call for "A" creates it empty
// and returns true, later ones return false, so a caller can add the parameters just once.
bool StringInterface::createParamDictionary(const std::string& className)
{
    const auto found = msDictionary.find(className);
    const bool isNew = found == msDictionary.end();
    mParamDict = isNew ? &msDictionary[className] : &found->second;
    mParamDictName = className;
    return isNew;
}

const std::vector<ParameterDef>& StringInterface::getParameters() const
{
    // Static because the result is returned by reference and must outlive the call.
    static const std::vector<ParameterDef> emptyList;
    return mParamDict ? mParamDict->getParameters() : emptyList;
}

bool StringInterface::setParameter(const std::string& name, const std::string& value)
{
    ParamCommand* cmd = mParamDict ? mParamDict->getParamCommand(name) : nullptr;
    if (!cmd)
        return false;
    // True means that a command was found, not that it accepted the value.
    cmd->setValue(this, value);
    return true;
}

void StringInterface::setParameterList(const std::map<std::string, std::string>& paramList)
{
    // Applied in key order; names without a command are skipped silently.
    for (const auto& entry : paramList)
        setParameter(entry.first, entry.second);
}

std::string StringInterface::getParameter(const std::string& name) const
{
    ParamCommand* cmd = mParamDict ? mParamDict->getParamCommand(name) : nullptr;
    // An empty result can also mean an unknown name.
    return cmd ? cmd->getValue(this) : std::string();
}

void StringInterface::copyParametersTo(StringInterface* dest) const
{
    if (!mParamDict || !dest)
        return;
    // Values travel as text, and dest looks each name up in its own dictionary, ignoring those it
    // lacks.
    for (const ParameterDef& def : mParamDict->getParameters())
        dest->setParameter(def.name, getParameter(def.name));
}

void StringInterface::cleanupDictionary()
{
    // Objects still hold mParamDict pointers into this map, so none may use its parameters
    // afterwards without a new createParamDictionary call.
    msDictionary.clear();
}

}  // namespace qor
