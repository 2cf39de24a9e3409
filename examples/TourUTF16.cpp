// The tour's UTF-16 step: a line of mixed-script text with a character beyond the Basic
// Multilingual Plane, taken in as UTF-8, measured in units and in characters, edited by
// character, and given back as UTF-8, wide text and UTF-32.
#include "TourStep.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "ZorvaneBase/Util/QorUTFString.h"

using qor::UTFString;

static void utf16RoundTrip()
{
    // "Grüße, Κόσμε, 世界 😀" in UTF-8: Latin, Greek, CJK and an emoji outside the BMP.
    const std::string utf8 = "Gr\xC3\xBC\xC3\x9F"
                             "e, \xCE\x9A\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5, "
                             "\xE4\xB8\x96\xE7\x95\x8C \xF0\x9F\x98\x80";
    UTFString text(utf8);
    std::cout << "text: " << text.asUTF8() << "\n";
    std::cout << "UTF-8 bytes " << utf8.size() << ", UTF-16 units " << text.size()
              << ", code points " << text.length_Characters() << "\n";

    const size_t at = text.find(0x1F600u);
    char pair[32];
    std::snprintf(pair, sizeof pair, "%04X %04X", unsigned(text[at]), unsigned(text[at + 1]));
    std::cout << "U+1F600 at unit " << at << ", stored as the pair " << pair << "\n";

    // Replacing the emoji by a character of one unit shortens the string by one unit.
    UTFString edited(text);
    const int change = edited.setChar(at, 0x263Au);  // WHITE SMILING FACE
    std::cout << "setChar(" << at << ", U+263A) changed the size by " << change << ": "
              << edited.asUTF8() << "\n";

    const bool utf8Back = UTFString(text.asUTF8()) == text && text.asUTF8() == utf8;
    const bool wideBack = UTFString(text.asWStr()) == text;
    UTFString fromUTF32;
    for (unsigned int cp : text.asUTF32())
        fromUTF32.push_back(cp);
    std::cout << "round trips: UTF-8 " << (utf8Back ? "same" : "DIFFERENT") << ", wide "
              << (wideBack ? "same" : "DIFFERENT") << ", UTF-32 "
              << (fromUTF32 == text ? "same" : "DIFFERENT") << "\n";
}

ZORVANE_TOUR_STEP(300, "UTF-16 text: mixed scripts and a character beyond the BMP", utf16RoundTrip);
