// param_windows_fixture.cpp: the parameter windows' fixture.
#include "param_windows_fixture.h"

#include <algorithm>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "views/support/canvas_fixture.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {

namespace {

// Made by the first SetUp and kept for the tests that follow in the same process. TearDown leaves
// it alone.
juce::ScopedJuceInitialiser_GUI *g_param_windows_toolkit = nullptr;

// The array is allocated before the value is written into it, and a failed allocation returns -4
// with nothing written. The atom only lends the dictionary, which stays with the box until
// pwblob_free; without one it carries a null object.
long pwblob_getvalueof(PwBlob *x, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    atom_setobj(*av, x->value);
    *ac = 1;
    return 0;
}

// Reports success and drops the atoms, so setting a value leaves the box's dictionary as it was.
long pwblob_setvalueof(PwBlob *, long, atom *) { return 0; }

void *pwblob_new(symbol *, long, atom *)
{
    // Looked up at the first box and kept, so pwblob_class must have registered the class before
    // any box is made.
    static vorlclass *const c = class_findbyname(_common_symbols->s_box, gensym("pwblob"));
    auto *x = static_cast<PwBlob *>(object_alloc(c));
    if (x)
        x->value = nullptr;
    return x;
}

void pwblob_free(PwBlob *x)
{
    if (x->value)
        object_free(x->value);
}

// SetUp calls this for each test, but a class may be registered only once in a process, hence the
// look-up first. AT_VARARGS matches the symbol, count and atoms that pwblob_new takes.
void pwblob_class()
{
    if (class_findbyname(_common_symbols->s_box, gensym("pwblob")))
        return;
    vorlclass *c = class_new("pwblob", vorl::as_method(pwblob_new), vorl::as_method(pwblob_free), sizeof(PwBlob),
                             nullptr, AT_VARARGS, 0);
    class_addmethod(c, vorl::as_method(pwblob_getvalueof), "getvalueof", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(pwblob_setvalueof), "setvalueof", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
}

// The hub messages the application's class hooks add, on a class made before the test could hook it.
void hub_messages_up()
{
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym("param_hub"));
    if (!c)
        return;
    // Each look-up stands for a whole registration, so a later SetUp does not add the same
    // messages twice.
    if (!class_getmethod_object(c, gensym("show_window")))
        param_hub_register_window(c);
    if (!class_getmethod_object(c, gensym("showbankswindow")))
        param_hub_register_editor(c);
}

}  // namespace

void ParamWindows::SetUp()
{
    flags_ = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    config_ = std::make_unique<ScratchFolder>("param-windows");
    // Set before the base class starts, so whatever reads the settings folder from there on finds
    // the test's own.
    config_home_ = std::make_unique<FolderVariable>("XDG_CONFIG_HOME", (config_->path() / "config").string());
    ParamPatcherRun::SetUp();
    // The toolkit has to be up before the patcher views and the window classes that build on it.
    if (!g_param_windows_toolkit)
        g_param_windows_toolkit = new juce::ScopedJuceInitialiser_GUI();
    patcher_views_up();
    param_hub_initclass();
    hub_messages_up();
    param_hub_window_initclass();
    param_banks_window_initclass();
    pwblob_class();
}

void ParamWindows::TearDown()
{
    // The order matters: the patchers go first, then settle runs what their going has queued while
    // the system is still up. Only then does the base class shut down, and the variable is reset
    // before the folder it names.
    for (object *p : opened_)
        object_free(p);
    opened_.clear();
    settle(10);
    ParamPatcherRun::TearDown();
    config_home_.reset();
    config_.reset();
    vorl_target_flags_exchange(flags_);
}

// Joins the texts as they are, with a comma before each but the first: A and B give "boxes":[A,B].
// A text that fails to load returns null and is not kept for TearDown.
object *ParamWindows::patcher_of(const std::vector<std::string> &boxes)
{
    std::string text = R"({"patcher":{"rect":[100,100,400,300],"boxes":[)";
    for (size_t i = 0; i < boxes.size(); ++i)
        text += (i ? "," : "") + boxes[i];
    text += "]}}";
    object *p = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
    if (p)
        opened_.push_back(p);
    return p;
}

// The names go in unescaped and the text is cut at 511 characters, so keep them short and without
// quotes. Box 1 is "obj-1" at x = 20 + 120 = 140. The temporary string behind c_str() lives until
// snprintf returns.
std::string ParamWindows::param_box(int n, const char *longname, const char *shortname)
{
    char box[512];
    std::snprintf(box, sizeof box,
                  R"({"box":{"id":"obj-%d","vorlclass":"newobj","text":"param %s @min 0 @zaz 10",)"
                  R"("patching_rect":[%d,20,100,22]%s}})",
                  n, longname, 20 + 120 * n,
                  shortname ? (std::string(R"(,"saved_attribute_attributes":{"valueof":{"parameter_shortname":")") +
                               shortname + "\"}}")
                                  .c_str()
                            : "");
    return box;
}

// Here the parameter's long name comes from the saved attributes, not from the box's text as in
// param_box. The same limits on the names apply.
std::string ParamWindows::blob_box(int n, const char *longname)
{
    char box[512];
    std::snprintf(box, sizeof box,
                  R"({"box":{"id":"obj-%d","vorlclass":"newobj","text":"pwblob","patching_rect":[%d,60,60,22],)"
                  R"("saved_object_attributes":{"parameter_enable":1},)"
                  R"("saved_attribute_attributes":{"valueof":{"parameter_longname":"%s","parameter_type":3}}}})",
                  n, 20 + 80 * n, longname);
    return box;
}

_param_hub *ParamWindows::hub_of(object *patcher) { return reinterpret_cast<_param_hub *>(hub_of_patcher(patcher)); }

// Finds a box by the id that param_box and blob_box wrote, so 2 means "obj-2". The result is null
// if the patcher has no such box.
object *ParamWindows::box_object(object *patcher, int n)
{
    const std::string id = "obj-" + std::to_string(n);
    t_jbox *box = jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(patcher), gensym(id.c_str()));
    return box ? jbox_get_object(box) : nullptr;
}

_param_object *ParamWindows::record(object *patcher, int n)
{
    return reinterpret_cast<_param_object *>(object_parameter_getparameter(box_object(patcher, n)));
}

// Null when the patcher has no hub. The window is read only after settling, so its queued work has
// run before a test looks at it.
t_param_hub_window *ParamWindows::show(object *patcher)
{
    _param_hub *hub = hub_of(patcher);
    if (!hub)
        return nullptr;
    object_method(&hub->ob, gensym("show_window"));
    settle();
    return reinterpret_cast<t_param_hub_window *>(hub->window);
}

std::string ParamWindows::text(t_param_hub_window *w, const char *column, _param_object *r)
{
    char buffer[512];
    jdataview_getcelltext(dv_of(w), gensym(column), r, buffer, sizeof buffer);
    return buffer;
}

// The array of rows ends with a null pointer and must be freed here. Each row is the parameter's
// record itself, which is why text() and edit() name a row by its record.
std::vector<std::string> ParamWindows::rows(t_param_hub_window *w)
{
    std::vector<std::string> names;
    void **all = jdataview_getallrows(dv_of(w));
    for (void **row = all; row && *row; ++row)
        names.push_back(static_cast<_param_object *>(*row)->parameter_longname->name);
    sysmem_freeptr(all);
    return names;
}

// Scheduler work can post messages to the toolkit, and the toolkit can queue scheduler work in
// turn, so the queue is emptied on both sides of the loop. Messages posted by the last four calls
// wait for the next settle.
void ParamWindows::settle(int ms)
{
    for (int i = 0; i < 4; ++i)
        sched_dequeue();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(ms);
    for (int i = 0; i < 4; ++i)
        sched_dequeue();
}

// The message name is the column without its prefix: "parameter_range" is sent as
// "range_setvalue", and a column without the prefix keeps its full name. The count travels as a
// pointer because object_method passes pointer-sized arguments.
void ParamWindows::edit(t_param_hub_window *w, const char *column, _param_object *r, std::vector<atom> atoms)
{
    std::string brief = column;
    if (brief.rfind("parameter_", 0) == 0)
        brief = brief.substr(10);
    object_method(&w->table->head.box.b_ob, gensym((brief + "_setvalue").c_str()), gensym(column), r,
                  reinterpret_cast<void *>(static_cast<long>(atoms.size())), atoms.data());
}

// Follows the XDG_CONFIG_HOME that SetUp set, so it is valid only between SetUp and TearDown. A
// test that sets the variable again has to build its own path.
std::filesystem::path ParamWindows::state_file() const
{
    return config_->path() / "config" / "Vorl" / "parameter_window.json";
}

}  // namespace vorl::test
