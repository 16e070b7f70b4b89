// param_windows_fixture.h: the fixture of the parameter windows' tests: the parameter system and the
// patcher views up on the program's own display, the hub messages that the application's class hooks
// add, the windows' classes, a settings folder of the test's own (the parameters window's state file
// lies there), patchers of "param" boxes and of "pwblob" boxes (a blob parameter whose value is a
// dictionary, or an empty object), and readers of what the tables show.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

#include "parameters/hub/param_hub.h"
#include "support/graphics/display_environment.h"
#include "support/parameters/param_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "support/platform/state_home.h"
#include "views/parameters/param_banks_window.h"
#include "views/parameters/param_hub_window.h"
#include "vorl/dictionary.h"

namespace vorl::test {

// The owner of a blob parameter: its value is the dictionary it holds, or an empty object.
struct PwBlob {
    object ob;
    void *obex;
    _dictionary *value;
};

class ParamWindows : public ParamPatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // A patcher of the boxes' JSON texts, freed with the test.
    object *patcher_of(const std::vector<std::string> &boxes);
    // A "param" box of that long name (and short name) from 0 to 10.
    static std::string param_box(int n, const char *longname, const char *shortname = nullptr);
    // A "pwblob" box whose parameter is a blob.
    static std::string blob_box(int n, const char *longname);
    static _param_hub *hub_of(object *patcher);
    static object *box_object(object *patcher, int n);
    static _param_object *record(object *patcher, int n);
    // The patcher's parameters window, opened by "show_window".
    static t_param_hub_window *show(object *patcher);
    static t_jdataview *dv_of(t_param_hub_window *w) { return w->table->head.dv; }
    static std::string text(t_param_hub_window *w, const char *column, _param_object *r);
    // The long names of the table's rows in their order.
    static std::vector<std::string> rows(t_param_hub_window *w);
    // Runs what the main thread has queued and what the toolkit has to deliver.
    static void settle(int ms = 30);
    // An edit of a cell as its widget makes it.
    static void edit(t_param_hub_window *w, const char *column, _param_object *r, std::vector<atom> atoms);
    std::filesystem::path state_file() const;

    std::unique_ptr<ScratchFolder> config_;
    std::unique_ptr<FolderVariable> config_home_;

private:
    int flags_ = 0;
    std::vector<object *> opened_;
};

}  // namespace vorl::test
