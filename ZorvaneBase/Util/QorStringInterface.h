// Named parameters: read and write an object's settings by name, as text.
//
// A class derives from StringInterface and, once per class, registers a ParamDictionary under
// its class name; createParamDictionary says whether the dictionary is new, that is, whether the
// class still has to describe its parameters with addParameter:
//
//     struct Light : StringInterface {
//         Light() {
//             if (createParamDictionary("Light"))
//                 getParamDictionary()->addParameter(
//                     ParameterDef("power", "light power", PT_REAL), &msPowerCmd);
//         }
//     };
//     light.setParameter("power", "2.5");
//
// Each parameter's ParamCommand converts between the text and the object's member. Commands
// are not owned by the dictionaries: whoever registers one keeps it alive. The registry and
// the dictionaries are unguarded: use them from one thread at a time.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qor
{

// The kind of value a parameter holds; stored for the host, read by nothing here.
enum ParameterType : int32_t
{
    PT_BOOL,
    PT_REAL,
    PT_INT,
    PT_UNSIGNED_INT,
    PT_SHORT,
    PT_UNSIGNED_SHORT,
    PT_LONG,
    PT_UNSIGNED_LONG,
    PT_STRING,
    PT_VECTOR3,
    PT_MATRIX3,
    PT_MATRIX4,
    PT_QUATERNION,
    PT_COLOURVALUE
};

// The description of one parameter.
class ZORVANEBASE_EXPORT ParameterDef
{
public:
    ParameterDef(const std::string& newName, const std::string& newDescription,
                 ParameterType newType)
        : name(newName), description(newDescription), paramType(newType)
    {
    }

    std::string name;
    std::string description;
    ParameterType paramType;
};

// Reads and writes one parameter of one class; the target is the StringInterface object.
class ZORVANEBASE_EXPORT ParamCommand
{
public:
    virtual std::string getValue(const void* target) = 0;
    virtual void setValue(void* target, const std::string& val) = 0;
    virtual ~ParamCommand();
};

// The parameters of one class: their descriptions in order of addition, and one command per
// name. Copies share the command pointers.
class ZORVANEBASE_EXPORT ParamDictionary
{
    friend class StringInterface;

public:
    ParamDictionary();
    ~ParamDictionary();
    ParamDictionary(const ParamDictionary&);
    ParamDictionary(ParamDictionary&&) noexcept;
    ParamDictionary& operator=(const ParamDictionary&);
    ParamDictionary& operator=(ParamDictionary&&) noexcept;

    // Lists the definition and makes `command` the one for its name, replacing an earlier one;
    // a second definition of a name is listed again.
    void addParameter(const ParameterDef& paramDef, ParamCommand* command);
    const std::vector<ParameterDef>& getParameters() const { return mParamDefs; }

protected:
    // The command for the name, or null.
    ParamCommand* getParamCommand(const std::string& name);
    ParamCommand* getParamCommand(const std::string& name) const;

    std::vector<ParameterDef> mParamDefs;
    std::map<std::string, ParamCommand*> mParamCommands;  // not owned
};

typedef std::map<std::string, ParamDictionary> ParamDictionaryMap;

// Base of classes whose objects expose parameters by name. Copies share the dictionary.
class ZORVANEBASE_EXPORT StringInterface
{
public:
    StringInterface() : mParamDict(nullptr) {}
    StringInterface(const StringInterface&) = default;
    StringInterface& operator=(const StringInterface&) = default;
    virtual ~StringInterface();

    // Parameters by name
    // False when there is no dictionary, or no command (or a null one) for the name.
    virtual bool setParameter(const std::string& name, const std::string& value);
    // setParameter for each entry, in the map's order; the results are ignored.
    virtual void setParameterList(const std::map<std::string, std::string>& paramList);
    // Empty text when there is no dictionary or no command for the name.
    virtual std::string getParameter(const std::string& name) const;
    // Hands each of this object's parameters to dest->setParameter, in definition order; the
    // destination decides which names it takes. A null destination is ignored.
    virtual void copyParametersTo(StringInterface* dest) const;

    // The dictionary (null before createParamDictionary)
    ParamDictionary* getParamDictionary() { return mParamDict; }
    const ParamDictionary* getParamDictionary() const { return mParamDict; }
    // The definitions; without a dictionary, one shared empty list.
    const std::vector<ParameterDef>& getParameters() const;

    // Empties the registry. Objects that pointed into it must not use their parameters again.
    static void cleanupDictionary();

protected:
    // Points this object at the dictionary registered under the class name, registering an
    // empty one first if there is none; true when it was new and still has to be filled.
    bool createParamDictionary(const std::string& className);

    // The registry: one dictionary per class name, for as long as the library is loaded.
    static ParamDictionaryMap msDictionary;

private:
    std::string mParamDictName;
    ParamDictionary* mParamDict;
};

}  // namespace qor
