// fake_plq_extension.h: a fake of the video extension for the graphics tests, registered once for the
// program: an interface object bound to "pallox" with the eleven functions, a "plq.movie" class whose
// inner object gives frames of the files it knows, and matrices registered in the "pallox" namespace.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {

// What the fake extension knows and what it was asked.
struct FakeExtension {
    std::map<std::string, juce::Colour> frames;  // by file name (the last component): a 3 × 2 frame
    std::vector<std::string> calls;
    int live_movies = 0;
    std::function<void()> during_frame;
};

FakeExtension &fake();

// A matrix: "getinfo" tells its type, 2 dimensions, 4 planes and rows of 4-byte cells.
struct FakeMatrix {
    object ob;
    long locked;
    int64_t columns, rows;
    std::vector<unsigned char> *cells;
    symbol *type;
};

void install_fake_extension();

// A new matrix of columns by rows zeroed "char" cells registered in "pallox" under the name; freeing it
// unregisters it.
FakeMatrix *make_fake_matrix(const char *name, int64_t columns, int64_t rows);

}  // namespace vorl::test
