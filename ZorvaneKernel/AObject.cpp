#include "ZorvaneKernel/AObject.h"

namespace Zorvane
{

AObject::AObject() = default;

AObject::AObject(const AObject& other) = default;

AObject& AObject::operator=(const AObject& other) = default;

AObject::~AObject() = default;

void AObject::Serialize(AArchive&) {}

void AObject::Serialize(ABinaryReader&) {}

void AObject::Serialize(ABinaryWriter&) {}

void AObject::OnSerialize(AArchive&) {}

const AClassId& AObject::GetClassId() const
{
    return GetStaticClassId();
}

const AClassId& AObject::GetStaticClassId()
{
    static const AClassId classId("AObject", nullptr);
    return classId;
}

}  // namespace Zorvane
