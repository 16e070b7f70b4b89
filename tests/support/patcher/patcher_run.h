// patcher_run.h: the fixture of the tests that run real patchers: it brings up the patcher classes,
// loads .vorlpat files from tests/data through the document loader (their load bangs run as in the
// application), frees them at the end and reads back the console lines they posted, each with the name
// of its source. Which classes the patchers' boxes are made of is the tests' own business: the patcher
// layer's tests register classes of their own, the objects' fixture brings up the built-in classes.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "vorl/object.h"

namespace vorl::test {

struct ConsoleLine {
    std::string name;  // the source's name (see PatcherRun::name_sources_by), empty without a source
    std::string text;
    long kind = 0;     // 0 post, 1 error, 2 warning, 3 bug report

    bool operator==(const ConsoleLine &) const = default;
};

void PrintTo(const ConsoleLine &line, std::ostream *out);

// (name, text) pairs of ordinary posts, the form most expectations take.
ConsoleLine posted(const std::string &name, const std::string &text);

// Brings up the kernel's objects, the file formats, the patcher class with the classes of its set-up
// and its placeholders, and the patchers' load-bang queue, once per process.
void patcher_classes_up();

// Every top-level patcher loaded from the file of that name.
std::vector<object *> loaded_from(const char *filename);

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
    // The console lines posted since the test began or since the last clear_console, in order; a line's
    // name is the one its source had when it posted.
    static std::vector<ConsoleLine> console();
    static void clear_console();
    // How the lines posted from SetUp on name their sources: by class name, unless a fixture names
    // sources as the application's console does.
    static void name_sources_by(symbol *(*name)(object *));

private:
    std::vector<object *> patchers_;
};

}  // namespace vorl::test
