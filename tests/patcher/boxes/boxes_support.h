// boxes_support.h: what the tests of box messages, drawing order and box queries share: a fixture that
// loads patchers from JSON text and frees them at the end, a user-interface box class "boxtestbox" that
// notes the messages it receives and answers what a test sets (its value, its instance index), its
// siblings "boxsummarybox" (which also describes itself) and "boxplainbox" (which answers neither its
// value nor "pupdate", to which the others answer the pointer they get, one byte on),
// and a view that notes the box notifications its patcher sends. The test classes have the attributes
// "paintme" (a painting one), "border", "locked_bgcolor", "enablehscroll" and "viewvisibility". The
// fixture also brings up the object boxes of test_boxes.h.
#pragma once

#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/support/patcher_values.h"
#include "support/patcher/patcher_run.h"

namespace vorl::test {

struct answering_box {
    t_jbox box;
    const char *value;    // what "getvalueof" answers, as one symbol (null: no atoms)
    const char *summary;  // what "getsummary" answers (boxsummarybox only; null: no string)
    long index;           // what "getindex" answers
    long shown;           // the value of the attributes the box answers itself (see below)
};

class BoxesFixture : public PatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // A patcher from JSON text, freed when the test ends; null when the text makes none.
    _jpatcher *from_text(const std::string &text);
    // A patcher of boxtestbox boxes: each id is a box, background when it starts with 'B'. The list
    // ends up in the order given.
    _jpatcher *layered(const std::vector<std::string> &ids);
    // A view of the patcher that notes its box notifications; unlinked and freed when the test ends.
    void watch(_jpatcher *p);

public:
    static t_jbox *box(_jpatcher *p, const char *id);
    static answering_box *test(_jpatcher *p, const char *id) { return reinterpret_cast<answering_box *>(box(p, id)); }
    // The ids of the patcher's boxes in list order.
    static std::vector<std::string> order(_jpatcher *p);
    // What the test boxes received ("A list 1 2"), and the watched views' notifications ("zorder A"),
    // each since the test began or since it was last cleared.
    static std::vector<std::string> &received();
    static std::vector<std::string> &notified();

private:
    std::vector<object *> patchers_;
    std::vector<std::pair<_jpatcher *, object *>> views_;
};


}  // namespace vorl::test
