// favoritesave_probe.h: what the tests of the snippet save owner ask of it: the command a save runs
// under, named after the test, and the name the owner proposes.
#pragma once

#include <string>

#include "vorl/object.h"

namespace vorl::test {

// The set-up of a snippet save's test: the menus and the owner's class up, and a command named after the
// test (stem_<test name>) for the save to run under.
symbol *snippet_save_setup(const char *stem);
// The owner's answer to "gettext", checked against the length it answers with.
std::string proposed_name(object *favoritesave);

}  // namespace vorl::test
