// canvas_fixture.h: patchers of "+ 1" boxes at given rectangles, shown by a view inside a component
// (no window) whose patcher component takes the size the test gives, for the canvas tests.
#pragma once

#include <juce_events/juce_events.h>

#include <string>
#include <vector>

#include "support/objects/builtin_patcher_run.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"

namespace vorl::test {

// The patcher view class and the text fields of boxes, with the drawing interface's font matching, as
// the application brings them up (again and again: later calls do nothing more).
void patcher_views_up();
// The patcher class's drag and drop messages, which the application adds through its registration hooks
// (later calls do nothing more).
void patcher_drags_up();

// Makes the folder of the tests/data file the default folder, where a patcher finds the patchers it names
// as a user's finds those beside it; false, leaving the default alone, when the file is not there.
// previous receives the default before.
bool set_default_folder_to_that_of(const char *relative, short *previous);

class Canvas : public BuiltinPatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;
    // A patcher of one "+ 1" box per rectangle, with the patcher's own attributes given as JSON members
    // (each followed by a comma), and its unlocked view sized width × height.
    void open(const std::vector<t_rect> &boxes, int width, int height, const std::string &patcherAttributes = "");
    // Opens a file of tests/data through the loader instead, or a patcher's JSON text.
    void openFile(const char *relative, int width, int height);
    void openJson(const std::string &json, int width, int height);
    // After openFile: the view shows the subpatcher of the patcher's box n instead (the file stays loaded
    // and holds it), and patcher is that subpatcher.
    void openHeld(int n, int width, int height);
    // The box "obj-<n + 1>" of the patcher.
    object *box(int n) const;
    // How many boxes the patcher has.
    long boxCount() const;
    void setViewAttr(const char *name, long value);
    // The patcher's unlocked background, which its style gives.
    juce::Colour editingBackground() const;

    object *patcher = nullptr;
    object *view = nullptr;
    views::PatcherComponent *pc = nullptr;

private:
    bool ownsPatcher = true;
    void makeView(int width, int height);
};

}  // namespace vorl::test
