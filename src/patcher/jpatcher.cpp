// jpatcher.cpp: making and freeing patchers. A patcher is made with no arguments, from the old form's
// arguments (rectangle, locked, visible) or from a patcher dictionary, inside a load event context with
// its tree's scheduler current; it is freed in a fixed order: listeners first, then its cords before its
// boxes, then what it owns, then its entries in the process-wide tables.
#include <atomic>
#include <cstring>
#include <utility>

#include "files/interface/interface_project.h"
#include "kernel/base/method_cast.h"
#include "kernel/debug/vorldebug.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel/interface/interface_vorlcore.h"
#include "patcher/interface/interface_preferences.h"
#include "patcher/boxes/jbox_redraw.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/jpatcher_class.h"
#include "patcher/lifecycle/jpatcher_bangs.h"
#include "patcher/lifecycle/jpatcher_tracing.h"
#include "patcher/lifecycle/loadbang_queue.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_cordindex.h"
#include "patcher/model/jpatcher_namenumbers.h"
#include "patcher/model/jpatcher_packedrects.h"
#include "patcher/model/jpatcher_globalnames.h"
#include "patcher/model/owned.h"
#include "patcher/prototypes/jpatcher_prototype.h"
#include "patcher/services/jpatcher_device_attributes.h"
#include "patcher/services/jpatcher_osc.h"
#include "patcher/services/jpatcher_snapshots.h"
#include "patcher/views/jpatcher_errors.h"
#include "patcher/views/jpatcher_vis.h"
#include "patcher/workspace/jpatcher_tabs.h"
#include "patcher/workspace/jpatcher_workspace.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/hashtab.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/sysqelem.h"

namespace {

constexpr int64_t load_context = 8;
constexpr int64_t load_code = 1024;

vorl::debug::InstanceCounter g_patcher_count{"jpatcher_instances", "jpatcher_bytecount"};

symbol *paramconnector_symbol()
{
    static symbol *const s = gensym("paramconnector");
    return s;
}

symbol *pound_S()
{
    static symbol *const s = gensym("#S");
    return s;
}

_jpatcher *as_patcher(void *x)
{
    return x && object_classname(x) == _common_symbols->s_jpatcher ? static_cast<_jpatcher *>(x) : nullptr;
}

// What the construction must undo when it ends: the context it began and the scheduler it replaced.
struct Construction {
    _jpatcher *parent = nullptr;
    bool device = false;   // the top-level patcher of a device file being loaded
    bool hosting = false;  // the top-level patcher of a device-hosting load
    bool outermost = false;
    bool began_context = false;
    scheduler *previous = nullptr;
    bool scheduler_set = false;
};

// The boxes marked for a redraw are redrawn when the patcher's redraw qelem runs.
void redraw_marked_boxes(void *x, sysqelem *) { jpatcher_redrawqfn(static_cast<_jpatcher *>(x)); }

// Step 7: the load event context and the scheduler of the patcher's tree.
void enter_load(_jpatcher *p, Construction &c)
{
    if (c.parent) {
        if (!eventcontext_insideclass(load_context)) {
            eventcontext_begin(load_context, load_code, 0, p);
            c.began_context = true;
        }
        object *shared = nullptr;
        if (object_obex_lookup(c.parent, pound_S(), &shared) == 0 && shared) {
            object_obex_store(p, pound_S(), shared);
            c.previous = scheduler_set(reinterpret_cast<scheduler *>(shared));
            c.scheduler_set = true;
        }
        return;
    }
    // A device's top-level patcher is outermost inside the load that reads the device file.
    if (!eventcontext_insideclass(load_context) || c.device) {
        eventcontext_begin(load_context, load_code, 0, p);
        c.began_context = true;
        c.outermost = true;
    }
    scheduler *own = scheduler_new();
    if (!own)
        return;
    // The scheduler's owner frees it: the object freeing frees it right after the patcher.
    object_attr_setobj(own, gensym("owner"), &p->p_ob);
    object_obex_store(p, pound_S(), reinterpret_cast<object *>(own));
    scheduler_chaintoglobal(own, 1);
    c.previous = scheduler_set(own);
    c.scheduler_set = true;
}

// What a device's top-level patcher keeps of the load's information: whether the device is frozen.
void take_device_information(_jpatcher *p)
{
    long frozen = 0;
    if (_dictionary *info = fileutils_get_kvxd_info())
        dictionary_getlong(info, gensym("frozen"), &frozen);
    object_obex_storeflags(p, gensym("frozen"), reinterpret_cast<object *>(static_cast<intptr_t>(frozen)),
                           HASHTAB_FLAG_NOT_OBJECT);
}

// A device's top-level patcher gets the device's project: the one its document embeds, or a new one
// named after the device. The patcher owns it.
void make_device_project(_jpatcher *p, _dictionary *d)
{
    _dictionary *info = fileutils_get_kvxd_info();
    symbol *name = nullptr;
    if (info && dictionary_getsym(info, gensym("name"), &name) == 0 && name && name->name[0]) {
        symbol *stored = nullptr;
        if (object_obex_lookupsym(p, gensym("##devicename##"), &stored) != 0 || !stored)
            object_obex_storesym(p, gensym("##devicename##"), name);
    }
    object *embedded = nullptr;
    object *project = nullptr;
    if (d && dictionary_getdictionary(d, gensym("project"), &embedded) == 0 && embedded)
        project = interface_project_newfrompatcherdictionary(&p->p_ob, reinterpret_cast<_dictionary *>(embedded));
    else if (info)
        project = interface_project_newfromdevicepatcher(name, &p->p_ob);
    if (!project)
        return;
    object_attr_setobj(p, gensym("project"), project);
    p->ownsproject = 1;
}

void leave_load(const Construction &c)
{
    if (c.scheduler_set)
        scheduler_set(c.previous);
    if (c.began_context)
        eventcontext_end();
}

// Step 9: the lists and tables, the redraw qelem and the controller.
void make_containers(_jpatcher *p)
{
    p->boxes = linklist_new();
    linklist_flags(p->boxes, 1);
    p->lines = linklist_new();
    p->views = linklist_new();
    linklist_flags(p->views, 1);
    p->namedboxes = hashtab_new(0);
    hashtab_flags(p->namedboxes, HASHTAB_FLAG_NOT_OWNED);
    p->boxesbyid = vorl::patcher::new_box_index();
    p->cordsbysource = vorl::patcher::new_cord_index();
    p->packedrects = vorl::patcher::new_packed_rects();
    p->namenumbers = vorl::patcher::new_name_numbers();
    p->redrawqelem = reinterpret_cast<object *>(sysqelem_new(p, redraw_marked_boxes, 0, 0));
    p->controller = static_cast<object *>(object_new(_common_symbols->s_nobox, _common_symbols->s_jpatchercontroller, p));
}

struct Arguments {
    long visible = 0;
    long locked = 1;
    long presentation = 0;
    bool finishes = true;  // the old form stays bound to "#P" until its "pop"
};

// Step 18: what the arguments give.
Arguments take_arguments(_jpatcher *p, _dictionary *d, long argc, atom *argv)
{
    Arguments a;
    if (d) {
        _dictionary *source = jpatcher_dictionary_of(d);
        jpatcher_fromdictionary(p, source);
        dictionary_getlong(source, gensym("visible"), &a.visible);
        dictionary_getlong(source, gensym("locked"), &a.locked);
        a.presentation = p->openinpresentation;
        p->legacyformat = 0;
        return a;
    }
    if (argc > 0 && argv) {
        double *rect = &p->defrect.x;
        for (long i = 0; i < 4 && i < argc; ++i)
            rect[i] = atom_getfloat(argv + i);
        if (argc > 4)
            a.locked = atom_getlong(argv + 4);
        if (argc > 5)
            a.visible = atom_getlong(argv + 5);
        p->importing = 1;
        p->legacyformat = 1;
        a.finishes = false;
    }
    return a;
}

}  // namespace

namespace vorl::patcher {

long patcher_instances() { return g_patcher_count.count(); }

}  // namespace vorl::patcher

void jpatcher_enddescription(_jpatcher *p)
{
    _common_symbols->s_pound_P->thing = p->savedpatcherbinding;
    _common_symbols->s_pound_B->thing = p->savedboxbinding;
    p->savedpatcherbinding = nullptr;
    p->savedboxbinding = nullptr;
    p->importing = 0;
    if (p->legacyfont)
        p->legacyfont->number = -1;
    loadbang_queueobject(&p->p_ob);
    g_vorl_newest.store(&p->p_ob, std::memory_order_release);
}

_jpatcher *jpatcher_new(symbol *, long argc, atom *argv)
{
    vorlclass *cls = vorl::patcher::patcher_class();
    auto *p = cls ? static_cast<_jpatcher *>(object_alloc(cls)) : nullptr;
    if (!p)
        return nullptr;
    if (object_register(_common_symbols->s_nobox, symbol_unique(), &p->p_ob) != &p->p_ob) {
        object_free(p);
        return nullptr;
    }
    symbol *const pound_P = _common_symbols->s_pound_P;
    symbol *const pound_B = _common_symbols->s_pound_B;
    p->savedpatcherbinding = static_cast<object *>(pound_P->thing);
    p->savedboxbinding = static_cast<object *>(pound_B->thing);
    p->legacyfont = static_cast<jpatcher_legacyfont *>(sysmem_newptrclear(sizeof(jpatcher_legacyfont)));
    if (p->legacyfont) {
        p->legacyfont->name = _common_symbols->s_empty;
        p->legacyfont->number = -1;
    }
    pound_P->thing = p;
    Construction c;
    c.parent = as_patcher(p->savedpatcherbinding);
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    p->constructionstate |= JPATCHER_CONSTRUCTING;
    const vorl::patcher::PrototypeTable prototype(c.parent);
    c.device = fileutils_is_lowload_kvxd(p) != 0;
    c.hosting = fileutils_is_lowload_vorltilde(p) != 0;
    enter_load(p, c);
    jpatcher_osc_init(p, jpatcher_dictionary_of(d));
    make_containers(p);
    vorlcore_jpatcher_initstyle(&p->p_ob);
    p->classnamespace = _common_symbols->s_box;
    jpatcher_initdefaults(p);
    if (c.outermost)
        patcherutils_addtoplevelpatcher(&p->p_ob);
    prototype.apply(p);
    if (c.device) {
        take_device_information(p);
        make_device_project(p, jpatcher_dictionary_of(d));
    }
    if (c.outermost)
        jpatcher_init_snapshotlist(p, jpatcher_dictionary_of(d));
    p->paramconnector = static_cast<object *>(object_new(_common_symbols->s_nobox, paramconnector_symbol(), p));
    const Arguments a = take_arguments(p, d, d ? 0 : argc, argv);
    if (p->classnamespace != _common_symbols->s_box)
        vorl::patcher::free_owned(p->paramconnector);
    jpatcher_tell_attributedefiner(p, gensym("defineattributes"), d);
    // The runtime keeps every patcher locked, whatever the patcher asks for.
    p->locked = a.locked || (vorl_target_flags_get() & VORL_TARGET_RUNTIME) ? 1 : 0;
    p->presentation = a.presentation ? 1 : 0;
    if (a.visible && !gensym("##inhibit_subpatcher_vis##")->thing) {
        const char workspacedisabled = p->workspacedisabled;
        if (!c.outermost)
            p->workspacedisabled = 1;
        eventcontext_begin(0, 0, 0, p);
        jpatcher_vis_imp(p, 0);
        eventcontext_end();
        p->workspacedisabled = workspacedisabled;
    }
    if (a.finishes)
        jpatcher_enddescription(p);
    object_attach_byptr(&p->p_ob, &p->p_ob);
    interface_preferences_followdefaults(&p->p_ob);
    leave_load(c);
    p->constructionstate = 0;
    g_patcher_count.made(static_cast<long>(sysmem_ptrsize(p)));
    // The prototype's entries are in the obex now: a device reopened takes its waiting edits from there.
    jpatcher_workspace_kvz_restore(p, object_obex_get(p));
    return p;
}

namespace {

using vorl::patcher::free_owned;

// Step 11 of freeing: the views are dropped, not freed; the cords go before the boxes.
void free_contents(_jpatcher *p)
{
    vorl::patcher::drop_list(p->views);
    p->teardown = 1;
    free_owned(p->lines);
    while (linklist_getsize(p->boxes) > 0) {
        void *box = linklist_getindex(p->boxes, 0);
        linklist_chuckindex(p->boxes, 0);
        object_free(box);
    }
    free_owned(p->boxes);
    free_owned(p->namedboxes);
    vorl::patcher::free_box_index(p->boxesbyid);
    vorl::patcher::free_cord_index(p->cordsbysource);
    vorl::patcher::free_packed_rects(p->packedrects);
    vorl::patcher::free_name_numbers(p->namenumbers);
    p->teardown = 0;
}

}  // namespace

void jpatcher_free(_jpatcher *p)
{
    jpatcher_osc_free(p);
    jpatcher_enabletracing(p, 0);
    jpatcher_freebang(p);
    loadbang_deleteobject(&p->p_ob);
    p->freed = 1;
    if (p->assoc)
        object_method(p->assoc, _common_symbols->s_pclose, p);
    jpatcher_patchernotify(p, _common_symbols->s_free);
    object_notify(p, _common_symbols->s_free, nullptr);
    interface_preferences_leavedefaults(&p->p_ob);
    jpatcher_tabs_freerecord(p);
    free_owned(p->paramconnector);
    free_contents(p);
    free_owned(p->controller);
    if (p->collective)
        object_release(p->collective);
    vorl::patcher::drop_list(p->boxlisteners);
    if (p->dspchain)
        object_method(p->dspchain, gensym("derefpatcher"), p);
    free_owned(p->redrawqelem);
    if (p->mixerqelem)
        qelem_free(p->mixerqelem);
    if (_common_symbols->s_pound_P->thing == p)
        _common_symbols->s_pound_P->thing = nullptr;
    sysmem_freeptr(p->legacyfont);
    p->legacyfont = nullptr;
    vorl::patcher::forget_globalpatchername(p);
    vorl::patcher::drop_list(p->pendingselection);
    jpatcher_clear_obtrusiveerrors(p);  // each owner hears its errors dismissed
    free_owned(p->obtrusiveerrors);
    vorl::patcher::drop_list(p->newobjectslog);
    jpatcher_tabs_droplist(p);
    if (p->project) {
        object *project = std::exchange(p->project, nullptr);
        object_detach_byptr(&p->p_ob, project);
        if (p->ownsproject)
            object_free(project);
    }
    // A patcher whose registration failed is freed before it was given an origin id or counted.
    if (p->originid)
        g_patcher_count.freed(static_cast<long>(sysmem_ptrsize(p)));
    jpatcher_free_snapshotlist(p);
    jpatcher_removeoriginid(p);
    patcherutils_removetoplevelpatcher(&p->p_ob);
}
