// connections_support.h: what the tests of cord queries and of box and cord messages share: a fixture
// that loads small patchers from JSON text (boxes named A, B, X, ... by id) and frees them at the end,
// and readers that name cords by their ends ("A0>B0") so expectations read as the patch does; the
// object boxes of test_boxes.h are there to make the boxes of.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/support/patcher_values.h"
#include "support/patcher/patcher_run.h"

namespace vorl::test {

class ConnectionsFixture : public PatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // A patcher from JSON text; null when the text makes none. Freed when the test ends.
    _jpatcher *from_text(const std::string &text);
    // A patcher of object boxes of that text, one per id, at x = 100 * i, y = 0, size 60 x 20, and the
    // cords given as "A0>B0" (source id, outlet, destination id, inlet). The default text makes
    // placeholders, whose inlets and outlets are only those the cords need.
    _jpatcher *patch(const std::vector<std::string> &ids, const std::vector<std::string> &cords,
                     const char *text = "nosuch");

public:
    static t_jbox *box(_jpatcher *p, const char *id);
    static atom box_atom(_jpatcher *p, const char *id);
    static std::vector<atom> box_atoms(_jpatcher *p, const std::vector<std::string> &ids);
    // The cords of the patcher in list order (newest first), by their ends.
    static std::vector<std::string> cords(_jpatcher *p);
    // Cord object atoms by their ends; the array is freed by the caller with sysmem_freeptr.
    static std::multiset<std::string> names(long count, atom *lines);
    static std::string name(object *cord);
    // The error lines posted since the test began.
    static std::vector<std::string> errors();

private:
    std::vector<object *> made_;
};

// A message to the patcher found by name, as scripts and objects reach it, with the method's result.
long send(_jpatcher *p, const char *message, std::vector<atom> atoms);

}  // namespace vorl::test
