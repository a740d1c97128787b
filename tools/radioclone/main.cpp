#include "Verbs.h"

#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    return radioclone::RunRadioclone(args, std::cout, std::cerr);
}
