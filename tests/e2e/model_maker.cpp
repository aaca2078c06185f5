// Writes test models for the scripts that run the installed programs:
//   model_maker goblet FILE   the goblet of the headless tests, version 1
#include <cstdio>
#include <string>

#include "goblet_model.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "goblet") return zept_test::WriteGobletFile(argv[2]) ? 0 : 1;
    std::fprintf(stderr, "usage: model_maker goblet FILE\n");
    return 2;
}
