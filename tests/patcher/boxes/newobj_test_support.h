// newobj_test_support.h: what the object box tests share: the kernel and the patcher classes up with
// the object box and the placeholder classes, classes the boxes' texts name (reached by the constructor
// object "#N" by name), and patchers loaded from JSON documents.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "patcher/boxes/jnewobj.h"
#include "patcher/model/jpatcher.h"
#include "support/patcher/buffer_message.h"




namespace vorl::test {

// "int": one optional integer, a first inlet of its own and one integer outlet.
// "keeper": like "int", and saves itself in the older forms: "save" remakes it with its value, and
// "save2" gives the box the hint "kept"; it has a saved attribute "level" and a frozen-capable "mode".
// "uibox": an interface class, which an object box cannot hold: a box of its own with the attribute
// "size".
struct int_object {
    object ob;
    long value;
    void *out;
    long level;
    long mode;
};

struct ui_box {
    t_jbox box;
    long size;
};

// The constructions each test class has seen: its name, the box bound as "#B" (read from the new
// object's extension store) and the patcher bound as "#P" while it was made.
struct construction {
    std::string class_name;
    object *box;
    object *patcher;
};
std::vector<construction> &constructions();

// The fixture: the classes up, constructions and posts cleared; at the end every patcher and box the
// test made is gone and the documents it kept are freed.
class NewobjTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A document kept until the test ends; null when the JSON does not parse.
    _dictionary *keep(const char *json);
    // A patcher made from a patcher document's JSON text.
    _jpatcher *loaded(const char *json);
    // A patcher holding one object box with that text (and further box keys, JSON without braces).
    _jpatcher *with_box(const std::string &text, const std::string &more = "");
    // Three "io.a" boxes, "obj-2" ("io.a 3") fed by "obj-1" ("io.a 1") and feeding the right inlet of
    // "obj-3" ("io.a 2"); the test brings "io.a" up.
    _jpatcher *chain();
    // The box of that id (or the patcher's only box).
    t_jnewobj *box(_jpatcher *p, const char *id = "obj-1");
    // The patcher's cords as "obj-1:0>obj-2:1" (source id, outlet, destination id, inlet).
    static std::multiset<std::string> cords(_jpatcher *p);
    // The ids of the patcher's boxes, back to front.
    static std::vector<std::string> order(_jpatcher *p);

private:
    long patchers_at_start_ = 0;
    long boxes_at_start_ = 0;
    std::vector<_dictionary *> documents_;
};

// A JSON string literal of the text (quotes and backslashes escaped).
std::string quoted(const std::string &text);

}  // namespace vorl::test
