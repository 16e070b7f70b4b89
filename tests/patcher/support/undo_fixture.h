// undo_fixture.h: what the tests of the edit history share: patchers of "poster" boxes ("obj-1" ...),
// the preferences and the "transactions" table as a test sets them, a clock the test moves by hand for
// coalescing, a fixed wall clock for log names, a view that keeps its selection, and the logs' folder
// emptied around each test.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "patcher/interface/interface_preferences.h"
#include "patcher/model/jpatcher.h"
#include "support/patcher/patcher_run.h"
#include "support/platform/state_home.h"

struct _undoable_command;

namespace vorl::test {

class PreferencesDouble : public interface_preferences {
public:
    symbol *getsym(symbol *name) override;
    long getlong(symbol *name) override;
    // A transaction's name is its selector in capitals ("setattr" gives "SETATTR").
    const char *lookupstring(symbol *table, symbol *key) override;

    symbol *crashrecovery = nullptr;  // "Always" unless a test says otherwise
    long loadbangonpaste = 1;
    long autoconnectusesmouseposition = 0;
    long patchingmechanics = 0;

private:
    std::vector<std::string> texts_;
};

// A view that keeps the boxes and cords selected in it and counts the transactions and the changes of
// the dirty state it is told of.
struct undo_view {
    object ob;
    object *patcher;
    std::vector<atom> *selectedboxes;
    std::vector<atom> *selectedlines;
    long begins;
    long ends;
    long dirties;
};

class UndoFixture : public PatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boxes "obj-1" to "obj-<count>" at x = 60 n, y = 10, freed when the test ends.
    _jpatcher *patcher_with(int count);
    // "io.a" boxes (two inlets, one outlet) with these ids and patching rectangles, and the cords given
    // as "A0>B1" (source id, outlet, destination id, inlet); freed when the test ends.
    struct BoxAt {
        const char *id;
        double x, y, width, height;
    };
    _jpatcher *boxes_at(const std::vector<BoxAt> &boxes, const std::vector<std::string> &cords = {});
    _jpatcher *from_text(const std::string &text);
    // The same saved to a file of the test's folder and loaded from it.
    _jpatcher *saved_patcher_with(int count, const std::string &file);
    undo_view *view_of(_jpatcher *p);
    // Frees the patcher at the end of the test; null passes through.
    _jpatcher *keep(_jpatcher *p);
    // Frees one of the test's patchers now.
    void close_patcher(_jpatcher *p);

    static object *controller(_jpatcher *p) { return p->controller; }
    static t_jbox *box(_jpatcher *p, const char *id);
    static atom box_atom(_jpatcher *p, const char *id);
    // The box's patching_rect's x, and a change of it through "setattr".
    static double x_of(_jpatcher *p, const char *id);
    static long move(_jpatcher *p, const char *id, double x);
    static _undoable_command *newest(_jpatcher *p);
    static long undo_count(_jpatcher *p);
    static long redo_count(_jpatcher *p);
    static void advance(double ms);
    // One pass of the main thread's queue.
    static void pass();
    // The names of the files in the logs' folder, sorted.
    static std::vector<std::string> logs();
    static std::string log_text(const std::string &name);
    static std::string full_path(const std::string &file_in_test_folder);

    PreferencesDouble prefs_;

private:
    std::optional<StateHome> state_home_;
    interface_preferences *previous_prefs_ = nullptr;
    std::vector<_jpatcher *> patchers_;
    std::vector<undo_view *> views_;
};

}  // namespace vorl::test
