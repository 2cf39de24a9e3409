// The tour's text step: a few values printed and parsed back by the string converter, and a
// line cut into words.
#include "TourStep.h"

#include <iostream>
#include <string>

#include "ZorvaneBase/Math/QorMath.h"
#include "ZorvaneBase/Math/QorMatrix3.h"
#include "ZorvaneBase/Math/QorVector3.h"
#include "ZorvaneBase/Util/QorStringConverter.h"
#include "ZorvaneBase/Util/QorStringUtil.h"

using namespace qor;

static void text()
{
    // One third has no finite decimal form, so the parsed value may differ from v in its last
    // digits. That is why the components are printed and not compared.
    const Vector3 v(1.0, 2.5, 1.0 / 3.0);
    const std::string vText = StringConverter::toString(v);
    const Vector3 back = StringConverter::parseVector3(vText);
    std::cout << "Vector3 as text: \"" << vText << "\", parsed back: " << back.x << " " << back.y
              << " " << back.z << "\n";

    // The entries 2, 0.5, -1 and 0 are exact both in binary and in short decimal text, so the
    // round trip can be checked with ==.
    const Matrix3 m(2.0, 0.0, 0.0, 0.0, 0.5, 0.0, 0.0, 0.0, -1.0);
    const std::string mText = StringConverter::toString(m);
    std::cout << "Matrix3 as text, row by row: \"" << mText << "\", parsed back equal: "
              << (StringConverter::parseMatrix3(mText) == m ? "yes" : "no") << "\n";
    // mText holds nine words and " 7" adds a tenth. The default passed is ZERO, which differs from
    // m, so the check can tell a rejected text from one whose first nine words were used.
    const Matrix3 parsed = StringConverter::parseMatrix3(mText + " 7", Matrix3::ZERO);
    std::cout << "ten words for a Matrix3 give the default: "
              << (parsed == Matrix3::ZERO ? "yes" : "no") << "\n";

    std::cout << "parseBool(\"Yes please\") = "
              << StringConverter::toString(StringConverter::parseBool("Yes please")) << ", "
              << "parseBool(\" yes\", false) = "
              << StringConverter::toString(StringConverter::parseBool(" yes", false)) << "\n";

    // 45 degrees are about 0.785398 rad. Both parsing and printing use the current angle unit, so
    // this depends on the angles step having restored degrees.
    const Radian angle = StringConverter::parseAngle("45");  // the angle unit is degrees
    std::cout << "parseAngle(\"45\") = " << angle.valueRadians() << " rad, printed back as \""
              << StringConverter::toString(angle) << "\"\n";
    std::cout << "toString(3.14159, 3, 8, '0') = \""
              << StringConverter::toString(3.14159, 3, 8, '0') << "\"\n";

    // The quote character keeps the space inside 'my model.mesh' from splitting it, giving three
    // words instead of four. words[1] is read unchecked, so a changed input must still yield at
    // least two.
    const auto words = StringUtil::tokenise("load 'my model.mesh' now", " ", "'");
    std::cout << "tokenised into " << words.size() << " words, the second \"" << words[1] << "\"\n";
}

ZORVANE_TOUR_STEP(210, "values as text and back", text);
