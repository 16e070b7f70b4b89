// save_fixture.h: what the tests of saving share: a fixture that runs in the editor target with
// sorting off, loads patchers from JSON text and parses saved text, keeping both until the test ends,
// and readers of the "boxes" and "lines" arrays of patcher dictionaries.
#pragma once

#include <string>
#include <vector>

#include "support/patcher/patcher_run.h"
#include "vorl/dictionary.h"

namespace vorl::test {

class SaveFixture : public PatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // The patcher's saved text ("" when no text was made).
    static std::string saved(object *p);
    // A patcher loaded from JSON text, freed when the test ends; null when the text makes none.
    object *from_text(const std::string &text);
    // The text parsed into a dictionary kept until the test ends.
    _dictionary *parsed(const std::string &text);
    // A dictionary kept until the test ends.
    _dictionary *keep(_dictionary *d);
    static void drain_queue();

private:
    int flags_ = 0;
    std::vector<object *> made_;
    std::vector<_dictionary *> kept_;
};

// The dictionary under the key, or null.
_dictionary *dictionary_at(_dictionary *d, const char *key);
// The inner dictionaries of the array "boxes" or "lines" of a patcher dictionary (entry key "box" or
// "patchline").
std::vector<_dictionary *> entries(_dictionary *patcher, const char *array_key, const char *entry_key);
// The "id" of each box entry of the patcher dictionary, in order.
std::vector<std::string> box_order(_dictionary *patcher);
// A saved document as compared across a reload or with an expected one: the JSON writer's text without
// the origin ids, which every patcher made takes anew, and, for documents saved unsorted, with keys and
// cords in sorted order, since reading links each cord at the head of the cord list that writing walks
// from its head.
std::string comparable_document(_dictionary *document, bool sorted);
// {"box": box dictionary} in an object atom, the argument form of box creation; the caller frees it.
atom box_holder(_dictionary *box);
// Each cord of the patcher dictionary as "<source id>:<outlet>><destination id>:<inlet>", in order.
std::vector<std::string> cord_order(_dictionary *patcher);

}  // namespace vorl::test
