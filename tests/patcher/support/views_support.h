// views_support.h: what the tests of the patcher's views and notifications share: a recording view
// standing in, for the fixture's tests, under the view class's own name, so that the patcher makes it as
// it would make a real view, and a fixture that loads patchers from JSON text and frees them and their
// views at the end.
#pragma once

#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/support/patcher_values.h"
#include "support/patcher/patcher_run.h"

namespace vorl::test {

// A view that records, in one log shared by all views, "<label> <message> [<arguments>]" for each
// message and notification it receives.
struct recording_view {
    object ob;
    void *obex;
    object *patcher;
    void *second;  // the second value it was made with (owner, parent or the empty symbol), or null
    object *owner;
    symbol *label;
    char locked;
    char presentation;
    char visible;
    char viewownswindow;
    long selection_count;
    atom selection[4];
    long answer;  // what it answers to "echo" and "tinge"
};

std::vector<std::string> &view_log();

class ViewsFixture : public PatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // A patcher from JSON text (an empty patcher by default), freed with its views when the test ends.
    _jpatcher *patcher(const std::string &text = R"({"patcher":{"boxes":[]}})");
    // A patcher made elsewhere, freed with its views when the test ends.
    _jpatcher *adopt(_jpatcher *p);
    // A recording view linked to the patcher, as one the patcher made.
    recording_view *add_view(_jpatcher *p, const char *label);
    // The views of the patcher in list order.
    static std::vector<recording_view *> views(_jpatcher *p);

private:
    std::vector<object *> made_;
};


}  // namespace vorl::test
