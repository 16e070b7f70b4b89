// preset_doubles.h: the box classes the preset tests patch around a preset box, each recording what it
// is sent as text lines ("int 3", "append 1: foo"): "uitest" (a user-interface box that stores its value
// with preset_int, or with "pair" on its value and its float with two messages; "uimix" the same
// mixing for itself), "pattrstorage",
// "nodes" and "umenu" (the least of the protocols the preset box relies on); and the fixture that runs
// patchers written as text.
#pragma once

#include <string>
#include <vector>

#include "support/objects/builtin_patcher_run.h"
#include "vorl/jpatcher_api.h"
#include "vorl/outlet.h"

namespace vorl::test {

struct PresetDouble {
    t_jbox box;
    outlet *out;
    long value;
    double fvalue;
    char pair;
    // nodes
    long maxdynamicnodes, nodenumber, filternodeschanges, silent, displayknob, candycane;
    char dynamic;
    // pattrstorage: its used slots, slot names and value
    std::vector<long> *used;
    std::vector<std::string> *names;
    std::vector<double> *valueof;
    std::vector<std::string> *heard;
};

// Makes the double classes (and the preset class), once.
void preset_doubles_up();

// Sends a message written as text ("store 1", "setname 3 foo") to the object.
void send_text(object *x, const char *message);

// Every line the double has heard since the last call, which clears them.
std::vector<std::string> heard(object *x);

// A box of the text patcher: its id is "obj-N" for the Nth box (from 1).
struct TextBox {
    std::string vorlclass;  // "newobj" with text, or a user-interface class
    std::string text;       // box text of a "newobj"; extra JSON entries otherwise (", \"pair\": 1")
    std::string varname;
    std::vector<double> rect = {10, 10, 100, 40};
};

class PresetPatcherRun : public BuiltinPatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes the patcher (boxes, cords "obj-1:0>obj-2:0") as a file of the test's own and loads it.
    object *load_boxes(const std::vector<TextBox> &boxes, const std::vector<std::string> &cords);
    // Loads a patcher file given as its JSON text.
    object *load_text(const std::string &json);
    // The folder the test writes into (made fresh for each test).
    std::string folder() const { return folder_; }

private:
    std::string folder_;
    int files_ = 0;
    std::vector<object *> loaded_;
};

}  // namespace vorl::test
