// errors_support.h: what the tests of obtrusive errors, close checks, find and file lists share: a
// fixture that loads small patchers from JSON text and frees them at the end, a stand-in view that
// can be shown in a window and records what it hears, an owner that records its dismissed errors,
// and the test classes the patchers are made of ("metro", and externals with and without audio).
#pragma once

#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "support/patcher/patcher_run.h"

namespace vorl::test {

// A stand-in patcher view: "visible", "patcher" and a window frame as set; it records "vis" and
// the messages announced to it ("patchernotify").
struct errors_view {
    object ob;
    char visible;
    object *patcher;
    char framed;
    long vis_count;
    std::vector<std::string> *heard;
};

// An object that records the params of the errors dismissed to it ("errordismissed").
struct dismissal_owner {
    object ob;
    std::vector<long> *params;
};

class ErrorsFixture : public PatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // A patcher from JSON text (null when it makes none); freed when the test ends.
    _jpatcher *from_text(const std::string &text);
    // A patcher of object boxes with these texts, ids obj-1, obj-2, ...
    _jpatcher *with_boxes(const std::vector<std::string> &texts);
    // A patcher with the same boxes and, last, a "p <name>" box (id "sub") holding them again.
    _jpatcher *with_subpatcher(const std::vector<std::string> &texts, const char *name);
    // A view linked to the patcher, shown and framed as asked; unlinked and freed when the test ends.
    errors_view *view_of(_jpatcher *p, bool visible, bool framed = true);
    // An owner freed when the test ends.
    dismissal_owner *owner();
    // Frees a patcher made by the fixture now (its views first).
    void free_now(_jpatcher *p);

public:
    static t_jbox *box(_jpatcher *p, const char *id);
    // A box of the user-interface test class "showsapatcher" in the patcher (freed with it).
    static t_jbox *ui_box_in(_jpatcher *p);
    static _jpatcher *subpatcher(_jpatcher *p, const char *id = "sub");
    // The error lines posted since the test began.
    static std::vector<std::string> errors();
    static std::vector<std::string> warnings();

private:
    static std::vector<std::string> lines_of_kind(long kind);
    std::vector<_jpatcher *> made_;
    std::vector<std::pair<_jpatcher *, errors_view *>> views_;
    std::vector<dismissal_owner *> owners_;
};

// The box text of a box in the JSON form of the fixture.
std::string box_json(const std::string &id, const std::string &text, const std::string &extra = "");

// The test classes, in place for the running test: a bare "textfield" (unless there is one), and in the
// box namespace the user-interface box "showsapatcher", "metro" (an object with no audio),
// "qzm_ext64" (with "dsp64"), "qzm_ext32" (with "dsp"), "plain_ext" (neither); the last three claim
// to come from a file in the folder with the path id given to set_external_path.
void classes_up();
void set_external_path(short path);

}  // namespace vorl::test
