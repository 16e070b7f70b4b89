// jpatcher_drag.cpp: what a patcher answers when something is dragged over one of its views: which drop
// actions it offers for the drag's roles and its class namespace, whether a locked patcher would take
// the drag once unlocked, and the enter, move, exit, drop and insert steps of the drag.
#include "patcher/drops/jpatcher_drag.h"

#include <string>
#include <vector>

#include "graphics/drag/jdrag_record.h"
#include "kernel/base/method_cast.h"
#include "patcher/drops/jpatcher_draghandlers.h"
#include "patcher/drops/jpatcher_dragspecs.h"
#include "patcher/drops/jpatcher_snippet.h"
#include "patcher/model/jpatcher.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/keystate.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

// Answers a drag in two phases: acceptsdrag picks one table of actions from the drag's roles and
// the class namespace, and the drop later runs an action through perform. The action list lives on
// the drag itself, so dragenter and dragmove just count what acceptsdrag has added before them.
// Each role chain stops at its first match, which makes the order of the tests part of the
// behaviour. The patcher's dragprobe flag turns the same chains into a plain yes or no question.
symbol *sym(const char *name) { return gensym(name); }

symbol *s_dropitem() { static symbol *const s = gensym("dropitem"); return s; }

bool has_role(t_jdrag *drag, const char *role) { return jdrag_matchdragrole(drag, sym(role), 1) != 0; }

// The first item's text as its source gives it, whole.
std::string item_text(t_jdrag *drag)
{
    // An item without a name gives an empty string, so callers can compare and cut the text
    // without a null test.
    symbol *name = vorl::graphics::dragitem_name(drag, 0);
    return name ? name->name : "";
}

bool is_locked(_jpatcher *p, object *view)
{
    // The view's own lock decides when there is a view. couldacceptdrag passes none, so that the
    // p->locked it clears for a moment is what gets read here.
    return view ? patcherview_get_locked(view) != 0 : p->locked != 0;
}

symbol *class_namespace(_jpatcher *p)
{
    // A missing or empty attribute counts as "box". Callers compare the result by pointer, which
    // works because gensym gives one symbol per name.
    symbol *space = object_attr_getsym(p, sym("classnamespace"));
    return space && space != _common_symbols->s_empty ? space : _common_symbols->s_box;
}

// Offers the table (or, while only probing, just says yes): 1.
long offer(_jpatcher *p, t_jdrag *drag, const jpspec *table, const std::string &text, bool iterated = true)
{
    // A probe takes the same path as a real offer and leaves out just the adding, so the two
    // answers cannot drift apart.
    if (!p->dragprobe)
        jpatcher_dragadd_doiterate(p, drag, table, text.c_str(), iterated);
    return 1;
}

// An item text naming a registered dictionary after its first character (a dictionary's name as the
// dictionary browser drags it).
bool names_dictionary(const std::string &text)
{
    // With fewer than two characters nothing is left to look up once the first is dropped.
    if (text.size() < 2)
        return false;
    // "xparts" looks up "parts". The object found must also have the class name "dictionary"
    // itself.
    object *found = object_findregistered(sym("dictionary"), sym(text.c_str() + 1));
    return found && object_classname(found) == sym("dictionary");
}

// The roles an unlocked patcher of the "box" namespace takes one to one, in the order they are tried
// after the attributes, messages, patchers, objects and the like.
struct RoleTable {
    const char *role;
    const jpspec *table;
};

// The first match wins: a drag with both the "object" and the "clipping" role gets the object
// table.
constexpr RoleTable kBoxRoles[] = {
    {"patcherdictionary", s_jpspec_patcherdictionary},
    {"object", s_jpspec_object},
    {"prototype", s_jpspec_prototype},
    {"clipping", s_jpspec_clipping},
};

// Tried before the general "folder" and "file" roles, so a drag that is both "audiofile" and
// "file" gets the audio actions. A new specific role belongs here for the same reason.
constexpr RoleTable kFileRoles[] = {
    {"imagefile", s_jpspec_imagefile},
    {"vectorimagefile", s_jpspec_imagefile},
    {"audiofile", s_jpspec_audiofile},
    {"pfft_patcher", s_jpspec_pfft_patcher},
    {"poly_patcher", s_jpspec_poly_patcher},
    {"audioplugin", s_jpspec_audioplugin},
    {"moviefile", s_jpspec_moviefile},
    {"javascript", s_jpspec_javascript},
    {"textfile", s_jpspec_textfile},
    {"shader", s_jpspec_shader},
    {"pass", s_jpspec_pass},
    {"model", s_jpspec_model},
    {"material", s_jpspec_material},
    {"joxadsp", s_jpspec_joxadsp},
    {"joxaplq", s_jpspec_joxaplq},
    {"noltpat", s_jpspec_nolt},
    {"vorlforzarn", s_jpspec_vorlforzarn},
    {"webpage", s_jpspec_webpage},
};

long accepts_in_box_namespace(_jpatcher *p, t_jdrag *drag)
{
    const std::string text = item_text(drag);
    if (has_role(drag, "attribute")) {
        // Asks whether the first item's object has a "getformat" method, without calling it;
        // attr_dollarargs is a handler that does call it. No object at all counts as unformatted.
        object *first = jdrag_getobject(drag, 0);
        const bool formatted = first && zgetfn(first, sym("getformat"));
        return offer(p, drag, formatted ? s_jpspec_attribute : s_jpspec_docattribute, "");
    }
    if (has_role(drag, "message"))
        return offer(p, drag, s_jpspec_message, "");
    if (has_role(drag, "patcher") || has_role(drag, "helpfile"))
        return offer(p, drag, s_jpspec_patcher, text);
    for (const RoleTable &r : kBoxRoles)
        if (has_role(drag, r.role))
            return offer(p, drag, r.table, text);
    // A snippet file that jpatcher_wantsdrag_snippet turns down skips the file roles and the
    // dictionary test, but can still be taken below as a folder, file or colour.
    const bool snippet = has_role(drag, "snippetfile");
    if (snippet && jpatcher_wantsdrag_snippet(p, drag))
        return offer(p, drag, s_jpspec_snippet, text);
    if (!snippet) {
        for (const RoleTable &r : kFileRoles)
            if (has_role(drag, r.role))
                return offer(p, drag, r.table, text);
        // Goes by the text and not by a role, hence its place after the specific roles. The
        // offered text loses its first character, so it differs from the item's name and the
        // labels are filled in by jpatcher_dragadd_doiterate.
        if (names_dictionary(text))
            return offer(p, drag, s_jpspec_dict, text.substr(1));
    }
    if (has_role(drag, "folder"))
        return offer(p, drag, s_jpspec_folder, text);
    if (has_role(drag, "file"))
        return offer(p, drag, s_jpspec_file, text);
    if (has_role(drag, "color"))
        return offer(p, drag, s_jpspec_color, text);
    // A URL is never taken.
    return 0;
}

// The code-generation and export-product patchers take fewer things.
long accepts_in_other_namespace(_jpatcher *p, t_jdrag *drag, symbol *space)
{
    const std::string text = item_text(drag);
    if (has_role(drag, "object")) {
        // The class name is the text up to the first space, at most 256 characters: "cycle~ 440"
        // gives "cycle~". Without a space find returns npos, and the minimum cuts it to 256.
        const std::string word = text.substr(0, std::min(text.find(' '), static_cast<size_t>(256)));
        // Unlike the "box" namespace, which offers any object, this one refuses a class it does
        // not know.
        if (!class_findbyname(space, sym(word.c_str())))
            return 0;
        return offer(p, drag, s_jpspec_object, text);
    }
    if (has_role(drag, "clipping"))
        return offer(p, drag, s_jpspec_clipping, text);
    // A refused snippet ends here with 0; it does not fall through to the later roles.
    if (has_role(drag, "snippetfile"))
        return jpatcher_wantsdrag_snippet(p, drag) ? offer(p, drag, s_jpspec_snippet, text) : 0;
    if (has_role(drag, "url"))
        return 0;
    if (space == sym("dsp.joxa"))
        return has_role(drag, "joxadsp") ? offer(p, drag, s_jpspec_joxadsp, text) : 0;
    if (space == sym("plq.joxa"))
        return has_role(drag, "joxaplq") ? offer(p, drag, s_jpspec_joxaplq, text) : 0;
    if (space == sym("nolt")) {
        if (has_role(drag, "noltpat"))
            return offer(p, drag, s_jpspec_nolt, text);
        if (has_role(drag, "attribute"))
            return offer(p, drag, s_jpspec_nolt_attribute, "");
        // One action for all the files, so that one box can list them.
        if (has_role(drag, "audiofile"))
            return offer(p, drag, s_jpspec_nolt_audiofile, "", false);
    }
    return 0;
}

// Holds the drag under "dropitem" while the drop is made, so that "isindrop" finds it.
void perform(_jpatcher *p, t_jdrag *drag, object *view, double x, double y)
{
    // The store must come before the drop and the removal after it, because handlers run inside
    // jdrag_process_drop and may ask "isindrop".
    object_obex_storeflags(p, s_dropitem(), &drag->ob, 1);
    jdrag_process_drop(drag, &p->p_ob, view, sym("dropaction"), nullptr, x, y);
    object_obex_chuck(p, s_dropitem());
}

void set_dragactive(object *view, long active)
{
    if (view)
        object_method(view, sym("dragactive"), reinterpret_cast<void *>(active));
}

}  // namespace

void jpatcher_dragadd_doiterate(_jpatcher *p, t_jdrag *drag, const jpspec *table, const char *text, bool iterated)
{
    if (!p || !drag || !table)
        return;
    // The drop menu puts the first item's name in place of "%s" itself; other texts go in here.
    const bool menu_fills = item_text(drag) == (text ? text : "");
    // The table ends at the entry whose message is null.
    for (const jpspec *e = table; e->message; ++e) {
        // For a dictionary item "xparts" offered as "parts", the menu would put in the wrong name,
        // so the label is completed here.
        const std::string label = menu_fills ? e->text : vorl::graphics::dropaction_text(e->text, text);
        symbol *extra = e->extra ? sym(e->extra) : nullptr;
        if (iterated)
            jdrag_add_iterated(drag, &p->p_ob, sym(e->message), label.c_str(), extra);
        else
            jdrag_add(drag, &p->p_ob, sym(e->message), label.c_str(), extra);
    }
}

void jpatcher_dragadd(_jpatcher *p, t_jdrag *drag, const jpspec *table, const char *text)
{
    jpatcher_dragadd_doiterate(p, drag, table, text, true);
}

// Besides answering, this adds actions to the drag, so each call outside a probe can lengthen its
// list.
long jpatcher_acceptsdrag(_jpatcher *p, t_jdrag *drag, object *view)
{
    if (!p || !drag)
        return 0;
    if (is_locked(p, view)) {
        if (has_role(drag, "module"))
            return offer(p, drag, s_jpspec_module, item_text(drag));
        if (has_role(drag, "patchermodule"))
            return offer(p, drag, s_jpspec_patchermodule, item_text(drag));
        return 0;
    }
    symbol *space = class_namespace(p);
    return space == _common_symbols->s_box ? accepts_in_box_namespace(p, drag)
                                           : accepts_in_other_namespace(p, drag, space);
}

long jpatcher_couldacceptdrag(_jpatcher *p, t_jdrag *drag)
{
    static symbol *const viewvisibility = gensym("viewvisibility");
    if (!p || !drag || object_attr_getlong(p, sym("noedit")) || object_attr_getlong(p, sym("abstraction")))
        return 0;
    // The box is asked for directly first, then looked up among the objects stored on the patcher.
    object *box = jpatcher_get_box(&p->p_ob);
    if (!box)
        object_obex_lookup(p, _common_symbols->s_pound_B, &box);
    if (box && object_attr_get(box, viewvisibility) && object_attr_getlong(box, viewvisibility))
        return 0;
    // The question concerns locked patchers, so an unlocked one answers 0 even if it would take
    // the drag.
    if (!p->locked)
        return 0;
    const char locked = p->locked;
    // The patcher is really unlocked for the length of the call. Nothing may return between here
    // and the two restoring lines, or it would stay unlocked and later offers would add no
    // actions.
    p->locked = 0;
    p->dragprobe = 1;
    const long answer = jpatcher_acceptsdrag(p, drag, nullptr);
    p->locked = locked;
    p->dragprobe = 0;
    return answer;
}

void jpatcher_dragenter(_jpatcher *, t_jdrag *drag, object *view)
{
    set_dragactive(view, jdrag_actioncount(drag) > 0 ? 1 : 0);
}

void jpatcher_dragmove(_jpatcher *, t_jdrag *drag, object *view, object *, long, long, int64_t *reask)
{
    // With actions already offered, or no view to unlock, Option changes nothing.
    if (jdrag_actioncount(drag) > 0 || !view)
        return;
    if (patcherview_get_locked(view) && OptionKeyDown()) {
        patcherview_set_locked(view, 0);
        set_dragactive(view, 1);
        // The drag was refused under the locked rules, so it has to be offered again to collect
        // the unlocked actions.
        if (reask)
            *reask = 1;
    }
}

void jpatcher_dragexit(_jpatcher *, t_jdrag *, object *view) { set_dragactive(view, 0); }

void jpatcher_dragdrop(_jpatcher *p, t_jdrag *drag, object *view, object *, long x, long y)
{
    if (!p || !drag)
        return;
    perform(p, drag, view, static_cast<double>(x), static_cast<double>(y));
    set_dragactive(view, 0);
}

void jpatcher_dragfail(_jpatcher *) {}

void jpatcher_insertdrag(_jpatcher *p, t_jdrag *drag, object *view)
{
    if (!p || !drag || !view || patcherview_get_locked(view))
        return;
    // The actions are added here, since perform needs them on the drag; the answer itself is not
    // used.
    jpatcher_acceptsdrag(p, drag, view);
    t_rect r{};
    patcherview_get_rect(view, &r);
    // The count belongs to the patcher, so inserts through different views share it. In an 800 by
    // 600 view the third insert has count 2 and step 48, and lands at 448, 348.
    const double step = 24.0 * static_cast<double>(p->insertdragcount++);
    perform(p, drag, view, r.width / 2 + step, r.height / 2 + step);
}

long jpatcher_isindrop(_jpatcher *p, t_jdrag **drag)
{
    object *held = nullptr;
    if (!p || object_obex_lookup(p, s_dropitem(), &held) != 0 || !held)
        return 0;
    // perform stored the address of the drag's ob member, so this cast holds as long as ob stays
    // the first member of t_jdrag. When the answer is 0, *drag is left untouched.
    if (drag)
        *drag = reinterpret_cast<t_jdrag *>(held);
    return 1;
}

void jpatcher_register_drag(vorlclass *c)
{
    using vorl::as_method;
    s_dropitem();
    class_addmethod(c, as_method(jpatcher_acceptsdrag), "acceptsdrag", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_couldacceptdrag), "couldacceptdrag", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_dragenter), "dragenter", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_dragmove), "dragmove", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_dragexit), "dragexit", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_dragdrop), "dragdrop", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_dragfail), "dragfail", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_insertdrag), "insertdrag", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_isindrop), "isindrop", AT_DIRECT, 0);
    // Offered actions are sent to the patcher as messages, so their handlers must be methods of
    // this same class.
    jpatcher_register_draghandlers(c);
}
