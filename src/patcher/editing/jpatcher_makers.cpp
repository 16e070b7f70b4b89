// jpatcher_makers.cpp: boxes and cords made from code. Every box goes through the patcher's
// "newobject", which makes it, offsets it and records it; the cord itself checks its ends and links
// itself into the patcher, so here only the duplicate test, the patcher's last cord and the
// formatting are added.
#include "patcher/editing/jpatcher_makers.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "patcher/cords/jpatchline.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/model/atoms_text.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/model/owned.h"
#include "kernel/dictionary/dictionary_arguments.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Box descriptions built from text are cut at this many bytes.
constexpr size_t box_text_limit = 4096;

// Passes the dictionary to "newobject" as a single object atom. The dictionary is not freed here,
// so each caller frees its own or leaves that to whoever passed it in.
t_jbox *make_box(_jpatcher *p, _dictionary *d)
{
    if (!p || !d)
        return nullptr;
    atom in;
    atom made;
    atom_setobj(&in, d);
    // Starts as a null object, so a "newobject" that succeeds without filling it in yields null
    // and not a stray pointer.
    atom_setobj(&made, nullptr);
    if (jpatcher_newobject(p, _common_symbols->s_newobject, 1, &in, &made) != 0 || atom_gettype(&made) != AT_OBJECT)
        return nullptr;
    return static_cast<t_jbox *>(atom_getobj(&made));
}

// Makes the box from the dictionary wrapped under "box", and frees both.
t_jbox *make_wrapped(_jpatcher *p, _dictionary *d)
{
    if (!d)
        return nullptr;
    _dictionary *wrapper = dictionary_new();
    // The wrapper owns the dictionary from here on, so freeing the wrapper is enough and the
    // caller must not touch the dictionary afterwards.
    dictionary_appenddictionary(wrapper, _common_symbols->s_box, reinterpret_cast<object *>(d));
    t_jbox *box = make_box(p, wrapper);
    object_free(wrapper);
    return box;
}

// Appends text, stopping at the limit.
void append_limited(std::string &out, std::string_view text)
{
    // The inner min keeps the unsigned subtraction from wrapping round. With 4090 bytes already in
    // place, 5 more fit; from 4095 on nothing is added.
    out.append(text.substr(0, box_text_limit - 1 - std::min(out.size(), box_text_limit - 1)));
}

}  // namespace

// Puts a backslash before each double quote, so that the text can stand between quotes in a box
// description: say "hi" becomes say \"hi\". Null gives an empty string.
std::string jpatcher_quotedboxtext(const char *text)
{
    std::string out;
    // The length is tested before each character, so a quote and its backslash go in together; a
    // quote met at 4094 bytes brings the result to 4096.
    for (const char *c = text; c && *c && out.size() < box_text_limit - 1; ++c) {
        if (*c == '"')
            out += '\\';
        out += *c;
    }
    return out;
}

t_jbox *newobject_fromatoms(_jpatcher *p, long argc, atom *argv)
{
    if (!p || argc <= 0 || !argv)
        return nullptr;
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, _common_symbols->s_vorlclass, _common_symbols->s_newobj);
    // Atoms that begin with "newobj" are read as attribute arguments after that word; other atoms
    // become the text of a "newobj" box, as if typed into it.
    if (atom_gettype(argv) == AT_SYMBOL && atom_getsym(argv) == _common_symbols->s_newobj) {
        attr_args_dictionary(d, static_cast<short>(argc - 1), argv + 1);
    } else {
        const std::optional<std::string> text = vorl::patcher::atoms_text(argc, argv, 0);
        // No text could be made from the atoms, so the dictionary is freed before leaving.
        if (!text) {
            object_free(d);
            return nullptr;
        }
        dictionary_appendsym(d, _common_symbols->s_text, gensym(text->c_str()));
    }
    t_jbox *box = make_box(p, d);
    object_free(d);
    return box;
}

// The format and its arguments spell out the box's attributes. make_wrapped takes over the
// resulting dictionary, and a null one gives no box.
t_jbox *newobject_sprintf(_jpatcher *p, const char *format, ...)
{
    if (!p || !format)
        return nullptr;
    va_list args;
    va_start(args, format);
    _dictionary *d = dictionary_vsprintf(format, args);
    va_end(args);
    return make_wrapped(p, d);
}

_jpatcher *jpatcher_new_sprintf(const char *format, ...)
{
    if (!format)
        return nullptr;
    va_list args;
    va_start(args, format);
    _dictionary *d = dictionary_vsprintf(format, args);
    va_end(args);
    if (!d)
        return nullptr;
    atom a;
    atom_setobj(&a, d);
    auto *x = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a));
    object_free(d);
    // The cast is made only after the class name has been compared; an object of another class is
    // not returned.
    return x && object_classname(x) == _common_symbols->s_jpatcher ? reinterpret_cast<_jpatcher *>(x) : nullptr;
}

// Needs four numbers in rect; title and toolbarid may be null and then count as empty. Both are
// quoted because the format sets them between double quotes, where a quote inside a title would
// end it early.
_jpatcher *jpatcher_new_lockedwindow(const double rect[4], const char *title, const char *toolbarid)
{
    _jpatcher *p = jpatcher_new_sprintf(
        "@defrect %.6f %.6f %.6f %.6f @title \"%s\" @bgcolor 1. 1. 1. 1. @presentation 0 @noedit 1 @toolbarid \"%s\"",
        rect[0], rect[1], rect[2], rect[3], jpatcher_quotedboxtext(title ? title : "").c_str(),
        jpatcher_quotedboxtext(toolbarid ? toolbarid : "").c_str());
    if (!p)
        return nullptr;
    // Set on the finished patcher, not in the description above.
    object_attr_setchar(&p->p_ob, gensym("locked"), 1);
    object_attr_setchar(&p->p_ob, gensym("enablehscroll"), 0);
    object_attr_setchar(&p->p_ob, gensym("enablevscroll"), 0);
    return p;
}

_dictionary *dictionary_fromboxtext(const char *text)
{
    if (!text)
        return nullptr;
    std::string attributes;
    // Text that starts with "newobj" already carries its attributes and follows "@vorlclass"
    // unquoted. Other text becomes the quoted "text" attribute: cycle~ 440 gives @vorlclass newobj
    // @text "cycle~ 440".
    if (std::string_view(text).starts_with("newobj")) {
        append_limited(attributes, "@vorlclass ");
        append_limited(attributes, text);
    } else {
        append_limited(attributes, "@vorlclass newobj @text \"");
        append_limited(attributes, jpatcher_quotedboxtext(text));
        append_limited(attributes, "\"");
    }
    return dictionary_fromtext(attributes.c_str());
}

// Null text gives a null dictionary, which make_wrapped turns into a null box.
t_jbox *newobject_fromboxtext(_jpatcher *p, const char *text)
{
    return p ? make_wrapped(p, dictionary_fromboxtext(text)) : nullptr;
}

// Unlike the makers from text, this takes the dictionary as it is, without a "box" wrapper, and
// leaves it to the caller to free.
t_jbox *newobject_fromdictionary(_jpatcher *p, _dictionary *d) { return make_box(p, d); }

// Null covers a missing end, a cord that already joins the same outlet and inlet, and a cord that
// could not be made. Callers can't tell these apart, so connecting twice gives -1 the second time.
object *jpatcher_doconnectobj(_jpatcher *p, t_jbox *source, long outletnum, t_jbox *destination, long inletnum)
{
    if (!p || !source || !destination || jpatcher_getpatchline(p, source, outletnum, destination, inletnum))
        return nullptr;
    atom av[5];
    // The cord reads its arguments by position: patcher, source, outlet, destination, inlet.
    atom_setobj(av, p);
    atom_setobj(av + 1, source);
    atom_setlong(av + 2, outletnum);
    atom_setobj(av + 3, destination);
    atom_setlong(av + 4, inletnum);
    static symbol *const jpatchline = gensym("jpatchline");
    object *cord = object_new_typed(_common_symbols->s_nobox, jpatchline, 5, av);
    // A failed attempt leaves the patcher's last cord as it was.
    if (cord)
        p->lastfastenline = cord;
    return cord;
}

long jpatcher_connectobj(_jpatcher *p, t_jbox *source, long outletnum, t_jbox *destination, long inletnum, long,
                         long colour, long hidden)
{
    object *cord = jpatcher_doconnectobj(p, source, outletnum, destination, inletnum);
    if (!cord)
        return -1;
    // Only the low 16 bits count, and index 0 means that no colour is set, so the cord keeps the
    // one it was made with.
    if (const int16_t index = static_cast<int16_t>(colour)) {
        t_jrgba c{};
        set_jrgba_from_boxcolor_index(index, &c);
        static symbol *const patchlinecolor = gensym("patchlinecolor");
        object_attr_setcolor(cord, patchlinecolor, &c);
    }
    if (static_cast<int16_t>(hidden))
        object_attr_setlong(cord, _common_symbols->s_hidden, 1);
    return 0;
}

long jpatcher_connectobj_withlineformat(_jpatcher *p, t_jbox *source, long outletnum, t_jbox *destination, long inletnum,
                                        _dictionary *format)
{
    object *cord = jpatcher_doconnectobj(p, source, outletnum, destination, inletnum);
    if (!cord)
        return -1;
    // The cord stands even without a format, and the format dictionary is not freed here.
    if (format)
        jpatchline_applyformatting(reinterpret_cast<_jpatchline *>(cord), format);
    return 0;
}

// Moves the box in the one rectangle named, so its patching and presentation places can shift
// independently. A box without that rectangle stays put.
void jpatcher_movebox(void *, t_jbox *box, symbol *rectangle, double dx, double dy)
{
    t_rect r{};
    if (!box || !rectangle || jbox_get_rect_for_sym(box, rectangle, &r) != 0)
        return;
    r.x += dx;
    r.y += dy;
    jbox_set_rect_for_sym(box, rectangle, &r);
}

void jpatcher_scalebox(t_jbox *box, const double *factor)
{
    if (!box || !factor)
        return;
    for (symbol *which : {_common_symbols->s_patching_rect, _common_symbols->s_presentation_rect}) {
        t_rect r{};
        // An empty rectangle is skipped with continue, so that the other one is still scaled.
        if (jbox_get_rect_for_sym(box, which, &r) != 0 || (r.width == 0.0 && r.height == 0.0))
            continue;
        // Position and size both scale from the origin: with factor 2, a box at 10 20 sized 100 by
        // 22 goes to 20 40 and 200 by 44. Spacing between boxes thus grows in step with them.
        t_rect scaled{r.x * *factor, r.y * *factor, r.width * *factor, r.height * *factor};
        jbox_set_rect_for_sym(box, which, &scaled);
    }
}

// The font size is separate from the rectangles, so jpatcher_scalebox leaves it alone and a full
// scaling needs both calls.
void jpatcher_scaleboxfont(t_jbox *box, const double *factor)
{
    if (box && factor)
        jbox_set_fontsize(box, jbox_get_fontsize(box) * *factor);
}

// Replaces the stored offset; it does not add to it.
void jpatcher_setoffset(_jpatcher *p, double x, double y)
{
    if (!p)
        return;
    p->pasteoffset[0] = x;
    p->pasteoffset[1] = y;
}

// Writes two doubles, x then y; without a patcher xy keeps what it held.
void jpatcher_getoffset(_jpatcher *p, double *xy)
{
    if (!p || !xy)
        return;
    xy[0] = p->pasteoffset[0];
    xy[1] = p->pasteoffset[1];
}
