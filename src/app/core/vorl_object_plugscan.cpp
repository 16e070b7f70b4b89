// vorl_object_plugscan.cpp: the plug-in scan's status told to the preferences ("vstscan" is set to
// "inscan" while a scan runs, to the empty symbol when none does) and the scan's progress display. The scan
// and its dialogs live in whatever binds their functions to the names below; with nothing bound the
// status only follows the notifications. The same notification handler forgets a document opened
// under a name by "openfilefront" when it is freed.
#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "app/core/vorl_object_documents.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace {

template <typename Fn>
Fn bound_function(const char *name)
{
    return reinterpret_cast<Fn>(gensym(name)->thing);
}

void set_status(t_vorl *x, const char *value) { object_attr_setsym(&x->ob, gensym("vstscan"), gensym(value)); }

symbol *sym_or_empty(_dictionary *d, const char *key)
{
    symbol *value = nullptr;
    return d && dictionary_getsym(d, gensym(key), &value) == VORL_ERR_NONE && value ? value : gensym("");
}

// "scanstatus" and "scanstatus_complete" carry the scan's dictionary: a timeout asks the user through
// the scan's modal dialog; any other status ends that dialog and says whether a scan is running.
void vorl_notify(t_vorl *x, symbol *, symbol *message, void *sender, void *data)
{
    if (message == _common_symbols->s_free) {
        vorl_openfront_forget(static_cast<object *>(sender));
        return;
    }
    if (message != gensym("scanstatus") && message != gensym("scanstatus_complete"))
        return;
    auto *d = data && object_classname(static_cast<object *>(data)) == _common_symbols->s_dictionary
                  ? static_cast<_dictionary *>(data)
                  : nullptr;
    if (!d) {
        set_status(x, "");
        return;
    }
    symbol *scan = sym_or_empty(d, "status");
    if (scan == gensym("timeout")) {
        static auto const timeout = bound_function<void (*)(object *, symbol *)>(
            "##setplugpath_vstscan_timeout_modal##");
        if (timeout)
            timeout(&x->ob, sym_or_empty(d, "current"));
        return;
    }
    if (scan == gensym("timeout_laststatus"))
        return;
    if (auto exit_modal = bound_function<void (*)(object *)>("##setplugpath_vstscan_timeout_exitmodal##"))
        exit_modal(&x->ob);
    long progress = -1;
    const bool given = dictionary_getlong(d, gensym("progress"), &progress) == VORL_ERR_NONE;
    set_status(x, given && progress >= 0 ? "inscan" : "");
}

long vorl_vstscan_getprogress(t_vorl *)
{
    auto percent = bound_function<long (*)(void *)>("##setplugpath_vstscan_percent##");
    return percent ? percent(nullptr) : -1;
}

void *vorl_vstscan_gettooltip(t_vorl *)
{
    auto message = bound_function<void *(*)(void *)>("##setplugpath_vstscan_progressmsg##");
    return message ? message(nullptr) : nullptr;
}

}  // namespace

void vorl_add_plugscan_messages(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(vorl_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl_vstscan_getprogress), "vstscan_getprogress", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl_vstscan_gettooltip), "vstscan_gettooltip", AT_DIRECT, 0);
    vorl_method_listed(c, "vstscan_getprogress");
    vorl_method_listed(c, "vstscan_gettooltip");
}
