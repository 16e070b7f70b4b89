// vorlapp_interface.cpp: the application's side of the interface tables. The kernel's table forwards
// each operation to the function of the same name in the layer that implements it; the tables of a
// single layer come from that layer. Operations whose subsystems have not landed (parameters,
// styles, themes, views, the file database, projects, packages) keep the kernel's own answers, and the
// patcher layer's preferences table its own until the preferences fill it.
#include "app/core/vorlapp_interface.h"

#include <juce_core/juce_core.h>

#include "app/console/object_poststring.h"
#include "app/console/object_reveal.h"
#include "app/core/vorlapplication.h"
#include "audiomidi/sysmidi/sysmidi_interface.h"
#include "desktop/advise.h"
#include "desktop/file_dialogs.h"
#include "files/interface/interface_wind.h"
#include "files/interface/vorlpatcher_interface.h"
#include "kernel/interface/interface_dialog.h"
#include "kernel/interface/vorlcore_interface.h"
#include "parameters/hub/param_hub.h"
#include "patcher/editing/wiretap.h"
#include "patcher/interface/interface_jboxview.h"
#include "patcher/interface/interface_parameters.h"
#include "patcher/jpatcher_interface.h"
#include "patcher/lifecycle/loadbang_queue.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/prototypes/class_prototype.h"
#include "prefs/interface/preferences_interface.h"
#include "prefs/interface/themes_interface.h"
#include "views/popups/popup_component.h"
#include "views/patcherview/jboxview_interface.h"
#include "vorl/external.h"
#include "vorl/jmouse.h"
#include "vorl/loadbang.h"
#include "vorl/path.h"
#include "vorl/sndfile.h"
#include "vorl/symbol.h"
#include "vorl/table.h"

namespace {

// Each override that forwards to a function of its own name needs the leading "::". Inside the
// class the plain name finds the member first, so class_buildprototype(c) without it would call
// itself without end. The class has no data of its own, so one instance serves all callers.
class vorlapp_vorlcore_interface final : public vorlcore_interface {
public:
    void class_buildprototype(vorlclass *c) override { ::class_buildprototype(c); }
    _dictionary *class_cloneprototype(vorlclass *c) override { return ::class_cloneprototype(c); }
    void dictionary_copyunique_defaults(_dictionary *d, vorlclass *c) override
    {
        ::dictionary_copyunique_defaults(d, c);
    }
    short external_load(const char *name, short path, symbol *class_name) override
    {
        return ::external_load(name, path, class_name);
    }
    void loadbang_clearqueue() override { ::loadbang_clearqueue(); }
    void loadbang_dequeue() override { ::loadbang_dequeue(); }
    void object_poststring(object *x, long kind, long flags, const char *text) override
    {
        ::object_poststring(x, kind, flags, text);
    }
    void object_consolepurge(object *x) override { ::object_consolepurge(x); }
    void object_reveal(object *x, long flag) override { ::object_reveal(x, flag); }
    short locatefile_extended(char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                              short count) override
    {
        return ::locatefile_extended(name, outpath, outtype, types, count);
    }
    _dictionary *external_getinfo(const char *name, short path) override { return ::external_getinfo(name, path); }
    // The one forward here whose target has quite another name: the preload is done by
    // external_bundleload_preload.
    short external_preload(const char *name, short path) override
    {
        // Room for the path that the preload call wants to write. It is dropped on return, and the
        // caller learns only the result code.
        char native[VORL_PATH_CHARS];
        return ::external_bundleload_preload(name, path, native, nullptr);
    }
    void loadbang_patcher(object *patcher) override { ::loadbang_patcher(patcher); }
    object *tabfromhandle(char **h, long count) override { return ::tabfromhandle(h, count); }
    // The debugger's nested loops are those of the application object; before it exists there is no
    // loop to nest.
    void application_run() override
    {
        // The object is fetched anew on each call, because vorlapplication_free can take it away
        // between two calls. The call blocks: vorlapplication_run raises the depth, say from 0 to
        // 1, and returns once the depth is no longer 1 or the toolkit's loop stops.
        if (t_vorlapplication *x = vorlapplication_get())
            vorlapplication_run(x);
    }
    void application_quit() override
    {
        // The flag 0 keeps this from ever quitting the program. It only lowers the depth of nested
        // loops: from 2 to 1 the inner loop ends and the outer one, which waits for a depth other
        // than 1, goes on. At depth 0 nothing happens.
        if (t_vorlapplication *x = vorlapplication_get())
            vorlapplication_quit(x, 0);
    }
    // The arguments arrive as a va_list that is already started, which a function ending in "..."
    // cannot take over, hence the _va form. Ending the list stays with whoever started it.
    void ouchstring(const char *format, va_list args) override { ::ouchstring_va(format, args); }
    long application_isfront() override { return juce::Process::isForegroundProcess() ? 1 : 0; }
    void application_activate() override { juce::Process::makeForegroundProcess(); }
    // The pointer handed out here is the one that popup_free and popup_show expect back. As a void
    // * it has no type the compiler could check, so nothing else may be passed to them.
    void *popup_new() override { return ::popup_new(); }
    void popup_free(void *popper) override { ::popup_free(popper); }
    void popup_show(void *popper, object *target, const char *text) override { ::popup_show(popper, target, text); }
    void wiretap_redraw() override { ::wiretap_redraw(); }
    short sndfile_info(const char *name, short path, uint32_t type, t_sndfile_info *info) override
    {
        return ::sndfile_info(name, path, type, info);
    }
};

// At file scope because register_vorlcore_interface hands out its address: the table has to last
// as long as calls can come through it. The two instances below are kept this way for the same
// reason.
vorlapp_vorlcore_interface s_vorlcore_interface;

// The packages are not kept yet; the object under the pointer is the views'.
class vorlapp_vorlpatcher_interface final : public vorlpatcher_interface {
public:
    object *jmouse_getobject() override { return ::jmouse_getobject(); }
};

vorlapp_vorlpatcher_interface s_vorlpatcher_interface;

// The patcher's controller reaches the hub's banks and the parameters by long name; the mappings are not
// kept yet.
class vorlapp_parameters_interface final : public interface_parameters {
public:
    object *object_parameter_get_param_object(object *obj, symbol *longname) override
    {
        return ::object_parameter_get_param_object(obj, longname);
    }
    // The hub and the index go through as given. What happens for a null hub or an index beyond
    // the bank count is decided by the hub's function, not here.
    long param_banks_getbankcount(object *hub) override { return ::param_banks_getbankcount(hub); }
    symbol *param_banks_getbankname(object *hub, long index) override { return ::param_banks_getbankname(hub, index); }
    long param_banks_getbankparamnames(object *hub, long index, long count, atom *names) override
    {
        return ::param_banks_getbankparamnames(hub, index, count, names);
    }
    long param_banks_newbank_fromcontroller(object *hub, object *box, long index, symbol *name, long count,
                                            atom *params) override
    {
        return ::param_banks_newbank_fromcontroller(hub, box, index, name, count, params);
    }
    // Takes the same parameters in the same order as param_banks_newbank_fromcontroller, so
    // forwarding one to the other's function would compile without a word. Keep the names paired
    // when changing either.
    long param_banks_editbank_fromcontroller(object *hub, object *box, long index, symbol *name, long count,
                                             atom *params) override
    {
        return ::param_banks_editbank_fromcontroller(hub, box, index, name, count, params);
    }
    // The bank is picked by its index alone; no name is passed that could confirm it is the
    // intended one.
    long param_banks_deletebank_fromcontroller(object *hub, object *box, long index) override
    {
        return ::param_banks_deletebank_fromcontroller(hub, box, index);
    }
};

vorlapp_parameters_interface s_parameters_interface;

// Turns the patcher into the plain object the hub's function takes, by the address of its p_ob
// member. p must therefore point to a patcher, as it is not tested here; create is passed on
// unchanged.
object *hub_of_patcher(_jpatcher *p, long create) { return parameter_get_hub_for_patcher(&p->p_ob, create); }

}  // namespace

// Until this has run, calls through the tables do not reach the application's functions, so it
// belongs before any code that relies on them. The setters get addresses, not copies: three of the
// tables are the instances above, and the others belong to their own layers.
void register_vorlcore_interface()
{
    vorlcore_set_interface(&s_vorlcore_interface);
    // The layer's accessor returns a reference, which is why its address can be taken here; one
    // that returned by value would not compile.
    set_dialog_interface(&vorl::desktop::dialog_interface());
    set_jpatcher_interface(&vorl::patcher::jpatcher_interface());
    set_wind_interface(&vorl::desktop::wind_interface());
    set_sysmidi_interface(&vorl::audiomidi::sysmidi_interface());
    set_themes_interface(&vorl::prefs::themes_interface());
    set_preferences_interface(&vorl::prefs::preferences_interface());
    set_jboxview_interface(&vorl::views::jboxview_interface());
    vorlpatcher_set_interface(&s_vorlpatcher_interface);
    set_parameters_interface(&s_parameters_interface);
    // Unlike the lines above, this installs a single function rather than a table: the patcher
    // layer gets its way to a patcher's hub through it.
    vorl::patcher::set_hub_provider(hub_of_patcher);
}
