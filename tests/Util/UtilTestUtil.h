// Helpers shared by the utility tests: the scratch folder (Support/ScratchDir.h), reading a
// file back, and the check of a thrown qor exception's class and fields.
#pragma once
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ScratchDir.h"
#include "ZorvaneBase/Util/QorException.h"

namespace zorvane_test {

// The whole content of a file; empty when it cannot be read.
inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The lines of a file, each without its "\n".
inline std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Expects f to throw an exception of exactly the class E (not a subclass of it) with the given
// number, description and source; returns its full description ("" when nothing fitting was
// thrown) for checks of the file and line.
template <class E>
std::string ExpectQorThrow(const std::function<void()>& f, int number,
                           const std::string& description, const std::string& source)
{
    try
    {
        f();
    }
    catch (const qor::Exception& e)
    {
        EXPECT_EQ(typeid(e), typeid(E)) << "thrown: " << typeid(e).name();
        EXPECT_EQ(e.getNumber(), number);
        EXPECT_EQ(e.getDescription(), description);
        EXPECT_EQ(e.getSource(), source);
        return e.getFullDescription();
    }
    ADD_FAILURE() << "no qor::Exception thrown, expected " << typeid(E).name();
    return {};
}

}  // namespace zorvane_test
