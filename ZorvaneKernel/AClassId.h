// AClassId: the run-time identity of a serialisable class.
//
// Holds the class name and the id of the parent class (null for the root, AObject).
// Each class keeps its id in a function-local static returned by its
// GetStaticClassId(), so ids live for the whole process and are compared by address.
// The class name is the first member and the class is standard-layout: an
// `const AClassId&` may be read as the `const std::string&` of its name.
#pragma once

#include "ZorvaneKernel/ZorvaneKernelExport.h"

#include <string>
#include <type_traits>

namespace Zorvane
{

class ZORVANEKERNEL_EXPORT AClassId
{
public:
    // Construction: the class name and the parent's id (null for a root class).
    AClassId(const std::string& className, const AClassId* parent);
    ~AClassId();

    // Access
    // The class name (a plain accessor name, clear of platform macros such as GetClassName).
    const std::string& GetName() const { return m_ClassName; }
    // The parent class's id, or null for a root class.
    const AClassId* GetParent() const { return m_pParent; }

private:
    std::string m_ClassName;  // must stay the first member
    const AClassId* m_pParent;
};

static_assert(std::is_standard_layout<AClassId>::value,
              "the class name must be readable through a reference to the id");

}  // namespace Zorvane
