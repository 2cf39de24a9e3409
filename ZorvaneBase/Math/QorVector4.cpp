#include "ZorvaneBase/Math/QorVector4.h"

#include <ostream>

namespace qor
{

std::ostream& operator<<(std::ostream& o, const Vector4& v)
{
    o << "Vector4(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
    return o;
}

}  // namespace qor
