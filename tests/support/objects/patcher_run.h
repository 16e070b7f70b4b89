// patcher_run.h: the fixture of the tests that run real patchers: it brings up the patcher classes and
// the built-in objects, loads .vorlpat files from tests/data through the document loader (their load
// bangs run as in the application) and reads back the console lines they posted, each with the name of
// its source as the console shows it.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "vorl/object.h"

namespace vorl::test {

struct ConsoleLine {
    std::string name;  // the source's name ("print" boxes: the label), empty without a source
    std::string text;
    long kind = 0;     // 0 post, 1 error, 2 warning, 3 bug report

    bool operator==(const ConsoleLine &) const = default;
};

void PrintTo(const ConsoleLine &line, std::ostream *out);

// (name, text) pairs of ordinary posts, the form most expectations take.
ConsoleLine posted(const std::string &name, const std::string &text);

class PatcherRun : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads tests/data/<relative> through the loader; null when it does not load. Loaded patchers are
    // freed at the end of the test.
    object *load(const std::string &relative);
    // The object of the box with that scripting name in the patcher (an object box's object), or null.
    static object *named(object *patcher, const char *varname);
    // Frees a loaded patcher now.
    void close(object *patcher);
    // The console lines posted since the test began or since the last clear_console, in order. Read them
    // while their sources live: a line's name is asked of its source.
    static std::vector<ConsoleLine> console();
    static void clear_console();

private:
    std::vector<object *> patchers_;
};

}  // namespace vorl::test
