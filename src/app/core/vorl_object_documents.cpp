// vorl_object_documents.cpp: the global object's messages that open, name, close, highlight and
// export documents for patchers and scripts: "openfile" binds a name to the document it opens,
// "openfilefront" opens a document once and brings it to the front afterwards, "closefile" closes one
// by name; messages sent on to named objects; the warning for documents of a newer version.
#include "app/core/vorl_object_documents.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "app/console/object_reveal.h"
#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "app/core/open_by_type.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "objects/messaging/through.h"
#include "patcher/views/jpatcher_views.h"
#include "views/patcherview/patcherview_images.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/registry.h"
#include "vorl/retired.h"
#include "vorl/symbol.h"

namespace {

// The documents opened by "openfilefront", by their names.
std::unordered_map<symbol *, object *> &open_front()
{
    static std::unordered_map<symbol *, object *> table;
    return table;
}

symbol *s_openfrontname()
{
    static symbol *const s = gensym("openfrontname");
    return s;
}

bool is_patcher(object *x) { return x && object_classname(x) == _common_symbols->s_jpatcher; }

// Opens the file under the name on the main thread: from its folder when a path is given, else found
// on the search path; lessons and projects open as dropped files and bind no name.
void vorl_doopenfile(t_vorl *, symbol *name, long ac, atom *av)
{
    if (name->thing) {
        error("openfile: %s: symbol in use", name->name);
        return;
    }
    char file[VORL_PATH_CHARS] = {};
    if (ac > 0 && atom_gettype(av) == AT_SYMBOL)
        snprintf_zero(file, sizeof file, "%s", atom_getsym(av)->name);
    short path = ac > 1 ? static_cast<short>(atom_getlong(av + 1)) : 0;
    object *document = nullptr;
    if (path) {
        document = fileload(file, path);
    } else {
        static constexpr uint32_t types[] = {vorl::fourcc("vrlb"), vorl::fourcc("TEXT"), vorl::fourcc("JSON"),
                                             vorl::fourcc("mPrj"), vorl::fourcc("mZip")};
        uint32_t type = 0;
        if (locatefile_extended(file, &path, &type, types, 5) != 0) {
            error("openfile: %s: file not found", file);
            return;
        }
        for (uint32_t opened_by_drop : {vorl::fourcc("mLsn"), vorl::fourcc("mPak"), vorl::fourcc("mPrj"),
                                        vorl::fourcc("mZip")})
            if (type == opened_by_drop) {
                dropload(file, path);
                return;
            }
        document = fileload(file, path);
    }
    if (document) {
        object_method(document, _common_symbols->s_front);
        name->thing = document;
    }
}

void defer_openfile(t_vorl *x, symbol *name, symbol *file, long path)
{
    atom av[2];
    atom_setsym(av, file);
    atom_setlong(av + 1, path);
    defer(x, vorl::as_method(vorl_doopenfile), name, 2, av);
}

void vorl_openfile(t_vorl *x, symbol *name, symbol *file, long path) { defer_openfile(x, name, file, path); }

void vorl_openfilefront(t_vorl *x, symbol *name, symbol *file, long path)
{
    if (auto known = open_front().find(name); known != open_front().end()) {
        object_method(known->second, _common_symbols->s_vis);
        return;
    }
    defer_openfile(x, name, file, path);
    auto *document = static_cast<object *>(name->thing);
    if (!document)
        return;
    open_front()[name] = document;
    object_addattr(document, static_cast<object *>(attribute_new_sym(s_openfrontname()->name,
                                                                      _common_symbols->s_symbol, ATTR_NOSET_USER,
                                                                      name)));
    object_attr_setsym(document, s_openfrontname(), name);
    if (object_attach_byptr(&x->ob, document) != VORL_ERR_NONE)
        object_attach_byptr_register(&x->ob, document, _common_symbols->s_nobox);
    name->thing = nullptr;
}

void free_object(object *x, symbol *, long, atom *) { object_free(x); }

void vorl_closefile(t_vorl *, symbol *name)
{
    object *patcher = vorl::symbol_boundobject(name);
    if (!is_patcher(patcher)) {
        error("closefile: no patcher associated with %s", name->name);
        return;
    }
    object_method(patcher, gensym("clean"));
    defer_low(patcher, vorl::as_method(free_object), nullptr, 0, nullptr);
    name->thing = nullptr;
}

// "tinge" and "showtinge": the boxes named in a patcher opened by "openfilefront", highlighted; only
// the first 256 found are taken.
void vorl_tinge(t_vorl *, symbol *s, long ac, atom *av)
{
    constexpr size_t most = 256;
    if (ac < 2 || atom_gettype(av) != AT_SYMBOL)
        return;
    auto known = open_front().find(atom_getsym(av));
    if (known == open_front().end())
        return;
    std::vector<object *> boxes;
    for (long i = 1; i < ac && boxes.size() < most; ++i)
        if (atom_gettype(av + i) == AT_SYMBOL)
            if (auto *box = static_cast<object *>(
                    object_method(known->second, _common_symbols->s_getnamedbox, atom_getsym(av + i))))
                boxes.push_back(box);
    if (boxes.empty())
        return;
    const auto count = static_cast<long>(boxes.size());
    if (s == gensym("showtinge"))
        object_show(count, boxes.data(), nullptr);
    else
        object_show_ifvisible(count, boxes.data(), nullptr);
}

void vorl_exportimage(t_vorl *, symbol *, long ac, atom *av)
{
    if (ac < 1) {
        error("exportimage: missing arguments\n");
        return;
    }
    symbol *name = atom_gettype(av) == AT_SYMBOL ? atom_getsym(av) : nullptr;
    object *patcher = vorl::symbol_boundobject(name);
    if (!is_patcher(patcher)) {
        error("exportimage: no patcher associated with %s", name ? name->name : "(null)");
        return;
    }
    auto *view = reinterpret_cast<_patcherview *>(jpatcher_get_firstview(patcher));
    if (!view) {
        error("exportimage: no patcherview for patcher");
        return;
    }
    const VorlExportImageOptions options = vorl_exportimage_options(ac - 1, av + 1);
    vorl::views::patcherview_doexportimage(view, options.file, options.option, &options.rect);
}

// "handleremotesend name selector atoms": through the scheduler of the "through" object bound to the
// name, as a remote sender's message arrives.
void vorl_handleremotesend(t_vorl *, symbol *, long ac, atom *av)
{
    if (ac < 2 || atom_gettype(av) != AT_SYMBOL || atom_gettype(av + 1) != AT_SYMBOL)
        return;
    object *through = vorl::symbol_boundobject(atom_getsym(av));
    if (through && object_classname(through) == gensym("through"))
        through_scheduler_sendit(reinterpret_cast<t_through *>(through), nullptr, nullptr, 0, atom_getsym(av + 1),
                                 ac - 2, av + 2);
}

void vorl_sendtonamed(t_vorl *, symbol *, long ac, atom *av)
{
    if (ac < 2 || atom_gettype(av) != AT_SYMBOL || atom_gettype(av + 1) != AT_SYMBOL)
        return;
    if (object *target = vorl::symbol_boundobject(atom_getsym(av)))
        object_method_typed(target, atom_getsym(av + 1), ac - 2, av + 2, nullptr);
}

// Called by the loader with the version a document was saved by (major first); it refuses nothing.
vorl_err vorl_checkpatcherversion(t_vorl *, symbol *, long ac, atom *av, atom *returned)
{
    if (returned)
        atom_setlong(returned, 0);
    const long major = ac > 0 ? atom_getlong(av) : 0;
    const long version = vorlversion();
    const long running = (version >> 8) & 0xF;
    if (running >= major)
        return VORL_ERR_NONE;
    post("You are opening a patcher or device created with Vorl %ld in an older", major);
    post("version of the software (%ld.%ld.%ld). It's possible that everything", running, (version >> 4) & 0xF,
         version & 0xF);
    post("will work just fine, but please be aware that some functionality");
    post("may not be backward-compatible. The newest version of the software");
    post("is available at https://vorl.example.org/download");
    return VORL_ERR_NONE;
}

}  // namespace

object *vorl_openfront_find(symbol *name)
{
    auto known = open_front().find(name);
    return known == open_front().end() ? nullptr : known->second;
}

void vorl_openfront_forget(object *freed)
{
    // Found by the object itself: other objects the global object hears being freed have no name here
    // and are not asked for one.
    auto known = std::find_if(open_front().begin(), open_front().end(),
                              [freed](const auto &entry) { return entry.second == freed; });
    if (known == open_front().end())
        return;
    open_front().erase(known);
    if (t_vorl *x = vorl_get())
        object_detach_byptr(&x->ob, freed);
}

VorlExportImageOptions vorl_exportimage_options(long ac, atom *av)
{
    VorlExportImageOptions options;
    long i = 0;
    if (i < ac && atom_gettype(av + i) == AT_SYMBOL)
        options.file = atom_getsym(av + i++);
    if (i < ac)
        options.option = atom_getlong(av + i++);
    if (ac - i >= 4)
        options.rect = {atom_getfloat(av + i), atom_getfloat(av + i + 1), atom_getfloat(av + i + 2),
                        atom_getfloat(av + i + 3)};
    return options;
}

void vorl_add_document_messages(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(vorl_openfile), "openfile", AT_SYMBOL, AT_SYMBOL, AT_LONG_OPT, 0);
    vorl_method_listed(c, "openfile");
    class_addmethod(c, as_method(vorl_openfilefront), "openfilefront", AT_SYMBOL, AT_SYMBOL, AT_LONG_OPT, 0);
    class_addmethod(c, as_method(vorl_closefile), "closefile", AT_SYMBOL, 0);
    vorl_method_listed(c, "closefile");
    class_addmethod(c, as_method(vorl_tinge), "tinge", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_tinge), "showtinge", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_exportimage), "exportimage", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_handleremotesend), "handleremotesend", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_sendtonamed), "sendtonamed", AT_VARARGS, 0);
    vorl_method_listed(c, "sendtonamed");
    class_addmethod(c, as_method(vorl_checkpatcherversion), "checkpatcherversion", AT_VARARGS_RESULT, 0);
}
