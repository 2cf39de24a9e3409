// Helpers shared by the utility tests: the scratch folder and file reading (tests/Support/), and the check of a thrown qor exception's class and fields.
#pragma once
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "Support/Files.h"
#include "Support/ScratchDir.h"
#include "ZorvaneBase/Util/QorException.h"

namespace zorvane_test
{

// Success when f throws an exception of exactly the class E (not a subclass of it) with the
// given number, description and source. Its full description goes to *full ("" when no
// qor::Exception was thrown), for checks of the file and line.
//     std::string full;
//     EXPECT_TRUE(QorThrows<E>([&] { call(); }, 7, "description", "source", &full));
template <class E>
::testing::AssertionResult QorThrows(const std::function<void()>& f, int number,
                                     const std::string& description, const std::string& source,
                                     std::string* full = nullptr)
{
    if (full != nullptr)
        full->clear();
    try
    {
        f();
    }
    catch (const qor::Exception& e)
    {
        if (full != nullptr)
            *full = e.getFullDescription();
        std::ostringstream wrong;
        if (typeid(e) != typeid(E))
            wrong << "thrown: " << typeid(e).name() << "; ";
        if (e.getNumber() != number)
            wrong << "number " << e.getNumber() << ", expected " << number << "; ";
        if (e.getDescription() != description)
            wrong << "description \"" << e.getDescription() << "\", expected \"" << description
                  << "\"; ";
        if (e.getSource() != source)
            wrong << "source \"" << e.getSource() << "\", expected \"" << source << "\"; ";
        if (wrong.str().empty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << wrong.str();
    }
    return ::testing::AssertionFailure()
           << "no qor::Exception thrown, expected " << typeid(E).name();
}

}  // namespace zorvane_test
