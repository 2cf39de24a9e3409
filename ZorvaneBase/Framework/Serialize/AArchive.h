// AArchive: the name-keyed, tree-shaped serialization interface.
//
// Every serializable class receives an archive in Serialize(AArchive&) and calls
// Serialize(key, member) once per member; one body serves both directions: a writer records the
// member under the key, a reader stores the value found under the key into the member (and
// leaves the member as it was when the key is missing). Where a member cannot be passed
// directly, pass a copy and assign it back when GetType() is ST_READ:
//     void Shape::Serialize(AArchive& ar)
//     {
//         AObject::Serialize(ar);
//         ar.Serialize("m_Name", m_Name);
//         ar.Serialize("m_Scale", m_Scale);
//     }
// PushNode/PopNode open and leave grouping elements, NextNode steps to the next sibling of the
// same name (reading only). The two static functions move a whole file to and from memory.
#pragma once

#include "ZorvaneBase/ZorvaneBaseExport.h"
#include "ZorvaneBase/Math/AElementId.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorvane
{

class AObject;
class APath;

class ZORVANEBASE_EXPORT AArchive
{
public:
    enum SerializeType
    {
        ST_WRITE = 0,
        ST_READ = 1
    };

    AArchive() = default;
    AArchive(const AArchive&) = default;
    AArchive& operator=(const AArchive&) = default;
    virtual ~AArchive();

    // Direction
    virtual SerializeType GetType() const = 0;

    // Nodes
    virtual bool Begin(const std::string& root) = 0;
    virtual void End() = 0;
    virtual bool PushNode(const std::string& name) = 0;
    virtual bool PopNode() = 0;
    virtual bool NextNode(const std::string& name) = 0;

    // Members
    virtual bool Serialize(const std::string& name, std::vector<char>& value) = 0;
    virtual bool Serialize(const std::string& name, std::shared_ptr<AObject>& value) = 0;
    virtual bool Serialize(const std::string& name, double& value) = 0;
    virtual bool Serialize(const std::string& name, std::string& value) = 0;
    virtual bool Serialize(const std::string& name, int& value) = 0;
    // A path as its narrow text, byte for byte.
    virtual bool Serialize(const std::string& name, APath& value);
    // An id as its integer.
    virtual bool Serialize(const std::string& name, AElementId& value);

    // Through the double overload; read back rounded to the nearest float (±infinity beyond
    // the float range).
    bool Serialize(const std::string& name, float& value);
    // Through the int overload: written as 1 or 0, any non-zero integer reads as true.
    bool Serialize(const std::string& name, bool& value);
    // Through the string overload as UTF-8. Reading a missing member leaves it empty.
    bool Serialize(const std::string& name, std::wstring& value);

    // Whole files. Reading appends a zero byte after the file's bytes (the XML reader parses
    // the buffer in place) and fails for anything but a regular file read in full, leaving the
    // buffer unchanged (a FIFO or device is refused at once, never waited on). Writing fails
    // when the file cannot be opened, written or closed; the bytes go to a new file that takes
    // the place of an earlier one only once all of them are written, so a failed write leaves
    // the earlier file as it was.
    static bool ReadBufferFromFile(const APath& path, std::vector<char>& buffer);
    static bool WriteBufferToFile(const APath& path, const std::vector<char>& buffer);
};

}  // namespace Zorvane
