// main.cpp: vorl_layercheck, the checker of the layer rules over a tree and its layers' libraries; it
// exits with 0 when the tree keeps them, 1 when something breaks one and 2 when it cannot check.
#include <iostream>

#include "layercheck/layercheck.h"

int main(int argc, char **argv)
{
    return vorl::layercheck::run({argv + 1, argv + argc}, std::cout, std::cerr);
}
