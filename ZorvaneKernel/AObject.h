// AObject: the base class of every serialisable object of the framework.
//
// Objects pass as std::shared_ptr<AObject>; one made directly as a shared object
// (std::make_shared, or a class factory creator) can hand out further shared
// pointers to itself through enable_shared_from_this. A derived class overrides
// GetClassId() to return its own static class id, whose parent is its base's id, and
// calls AObject's constructors, assignment and Serialize(AArchive&) for its base part.
#pragma once

#include "ZorvaneKernel/ZorvaneKernelExport.h"
#include "ZorvaneKernel/AClassId.h"

#include <memory>

namespace Zorvane
{

class AArchive;  // defined by the framework's serialisation layer
class ABinaryReader;
class ABinaryWriter;

class ZORVANEKERNEL_EXPORT AObject : public std::enable_shared_from_this<AObject>
{
    // The virtual members are declared in a fixed order (the three Serialize,
    // OnSerialize, the destructor, GetClassId): derived classes in other libraries
    // are built against that table layout.
public:
    // Construction and assignment: a copy is not owned by the original's owners.
    AObject();
    AObject(const AObject& other);
    AObject& operator=(const AObject& other);

    // Serialisation. The base part stores nothing; derived classes call
    // AObject::Serialize(archive) first and then add their own members.
    virtual void Serialize(AArchive& archive);
    virtual void Serialize(ABinaryReader& reader);
    virtual void Serialize(ABinaryWriter& writer);

protected:
    // Hook for derived classes; does nothing here.
    virtual void OnSerialize(AArchive& archive);

public:
    virtual ~AObject();

    // Class identity
    virtual const AClassId& GetClassId() const;
    // AObject's own id, the root of every parent chain ("AObject", no parent).
    static const AClassId& GetStaticClassId();
};

}  // namespace Zorvane
