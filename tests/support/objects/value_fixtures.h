// value_fixtures.h: what the tests of the value boxes ("array", "string") share: a patcher loaded
// from a folder of tests/data and sent messages written as text to its named boxes, a script-facing
// wrapper made by class name and called as a script host calls it, and the count of the "modified"
// notices a box tells its clients.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/objects/builtin_patcher_run.h"
#include "vorl/atom.h"
#include "vorl/object.h"

namespace vorl::test {

// A message written as text ("list 1 2", "int 5") to an inlet of the box of that scripting name.
struct PatcherSend {
    const char *box;
    long inlet;
    const char *message;
};

// A patcher file of the folder, the messages sent to it, and what its "print" boxes must post.
struct PatcherMessagesCase {
    const char *name;
    const char *file;
    std::vector<PatcherSend> sends;
    std::vector<ConsoleLine> console;
};

class PatcherMessages : public BuiltinPatcherRun, public testing::WithParamInterface<PatcherMessagesCase> {
protected:
    // Loads the case's patcher from the folder, forgets what its loading printed and sends the
    // case's messages: the patcher, or null when it did not load.
    object *run(const std::string &folder, const PatcherMessagesCase &c);
    static void send(object *patcher, const PatcherSend &s);
};

// The wrapper of the class made by name, as a script host makes it.
class WrapperTest : public testing::Test {
protected:
    explicit WrapperTest(const char *class_name) : class_name_(class_name) {}
    void SetUp() override;
    void TearDown() override;

    // The method's answer; the returned atom in *rv.
    long call(const char *selector, long argc, atom *argv, atom *rv);
    // "parse" with the text in a string.
    long parse(const char *text);

    object *wrap_ = nullptr;

private:
    const char *class_name_;
};

// The "modified" notices the box tells its clients while run() runs.
long modified_notices(object *box, const std::function<void()> &run);

}  // namespace vorl::test
