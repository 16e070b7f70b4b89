// knob_client.h: the snapshot-able test object of the snapshot list tests, whose whole state is one
// number, and the fixture that makes knobs and their lists, sends them messages and reads their
// snapshots back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presets/snapshotlist/snapshotlist.h"
#include "vorl/atom.h"

namespace vorl::test {

// A knob answers the client methods of a snapshot list: type "knob", origin "synth", its value as the
// state; it can restore from inside its restore when asked to, and counts the states it was given.
struct Knob {
    object ob;
    void *obex;
    long value;
    long applied;
    bool restore_inside;
    long embed;  // the "embedsnapshot" of a class that declares it
};

// A knob class of that name, made once, for tests that declare more on a class of their own.
vorlclass *knob_class_named(const char *name);

class KnobFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A knob of the class (the plain knob class by default).
    Knob *make_knob(vorlclass *c = nullptr);
    // A list for the knob of the types "knob" and "list", read from the saved dictionary (or null).
    _snapshotlist *make_list(Knob *client, _dictionary *saved);

    // Sends the knob a message of numbers and symbols.
    void send(const char *selector, std::vector<atom> args = {});
    static atom n(long v);
    static atom s(const char *text);

    // The snapshots' names and values in order (-1 for a snapshot that holds no state), with the
    // current one marked by "*"; every file they name is removed at the end of the test.
    std::string state();
    // The files the list's snapshots name are removed at the end of the test.
    void forget_files_of(_snapshotlist *x);

    Knob *knob = nullptr;
    _snapshotlist *list = nullptr;
    std::vector<Knob *> knobs;
    std::vector<_snapshotlist *> lists;
    std::vector<std::string> files;
};

}  // namespace vorl::test
