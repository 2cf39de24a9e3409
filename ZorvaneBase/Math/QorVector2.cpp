/*
 * Prints a Vector2 as text, returning the stream for chaining.
 */
#include "ZorvaneBase/Math/QorVector2.h"

#include <ostream>

namespace qor
{

std::ostream& operator<<(std::ostream& o, const Vector2& v)
{
    o << "Vector2(" << v.x << ", " << v.y << ")";
    return o;
}

}  // namespace qor
