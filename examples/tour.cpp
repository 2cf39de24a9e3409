// A short walk along the main roads of the library, on built-in sample data.
#include <iostream>

int main()
{
    std::cout << "ZorvaneBase tour\n";
    return 0;
}
