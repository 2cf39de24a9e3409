// A walk along the main roads of the library, on built-in sample data. Each step says what it
// does and prints what it gets; files go into one output folder, named at the start.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <locale>
#include <vector>

#include "TourStep.h"

namespace tour
{
namespace
{

struct Step
{
    int order;
    const char* title;
    StepFn run;
};

std::vector<Step>& Steps()
{
    static std::vector<Step> steps;
    return steps;
}

}  // namespace

int Register(int order, const char* title, StepFn step)
{
    Steps().push_back({order, title, step});
    return order;
}

const std::string& OutputDir()
{
    static const std::string dir =
        (std::filesystem::current_path() / "zorvane-tour-output").string();
    return dir;
}

}  // namespace tour

int main()
{
    std::cout.imbue(std::locale::classic());
    std::cout << std::boolalpha << "ZorvaneBase tour\n";
    std::filesystem::create_directories(tour::OutputDir());
    std::cout << "files go to " << tour::OutputDir() << "\n";
    auto steps = tour::Steps();
    std::stable_sort(steps.begin(), steps.end(),
                     [](const tour::Step& a, const tour::Step& b) { return a.order < b.order; });
    for (const tour::Step& s : steps)
    {
        std::cout << "-- " << s.title << "\n";
        s.run();
    }
    return 0;
}
