// workspace_doubles.h: what the workspace tests stand in for: the patcher views and the windows that
// hold them, the global object's "quitting" state, and a fixture that runs patchers and frees what a
// test made or restored; and a patcher made dirty or clean through its editing history.
#pragma once

#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/workspace/vorlworkspace.h"
#include "support/files/json_text.h"
#include "support/patcher/patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "support/platform/state_home.h"
#include "vorl/dictionary.h"

namespace vorl::test {

// A view made by class name ("patcherview") as patchers make theirs; it keeps the view attributes the
// workspace reads and sets and answers "getholder" with its window.
struct workspace_view {
    object ob;
    char visible;
    char locked;
    char presentation;
    double rect[4];
    symbol *title;
    object *root;    // "rootpatcherview": the view itself unless a test says otherwise
    object *holder;  // answered to "getholder"; null: not in a window
};

// A window ("jwind") that answers "allowsavetovorlworkspace" with its allow flag and names the patcher
// it shows and that patcher's file, so that the loader finds the open copy of a file.
struct workspace_window {
    object ob;
    long allow;
    object *patcher;
    symbol *filepath;
};

// Makes a patcher dirty or clean by moving its saved position off or onto its history's current one.
void set_dirty(_jpatcher *p, bool dirty);

// Makes the global object "vorl" answer "quitting" with the flag (bound while a test runs).
void set_quitting(bool quitting);

class WorkspaceTest : public PatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new top-level untitled patcher, freed at the end of the test.
    _jpatcher *untitled();
    // A patcher loaded from JSON text written into the test's folder under that file name.
    _jpatcher *from_file(const std::string &file, const std::string &json);
    // A patcher made from JSON text without a file.
    _jpatcher *from_text(const std::string &json);
    // A view of the patcher, in a window ("jwind") unless told otherwise.
    workspace_view *add_view(_jpatcher *p, bool in_window = true);
    // A dictionary freed at the end of the test.
    _dictionary *dict();
    // Keeps a patcher (restored) to be freed with its views at the end of the test.
    _jpatcher *keep(_jpatcher *p);
    std::string native(const std::string &file) const;

    ScratchFolder folder_{"patcher-workspace"};
    // The crash-recovery logs of the test's patchers lie in its own folder.
    StateHome state_home_{(folder_.path() / "state").string()};

private:
    std::vector<_jpatcher *> patchers_;
    std::vector<_dictionary *> dicts_;
    std::vector<object *> windows_;
};

}  // namespace vorl::test
