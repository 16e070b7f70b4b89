// jpatcher_messages.cpp: patcher messages that work on the patcher as a whole: the edit lock and the
// word that lifts it, making an abstraction editable in place, moving and sizing several boxes at once,
// and the old form's box arguments turned into a box dictionary.
#include "patcher/jpatcher_messages.h"

#include <atomic>
#include <cstdlib>
#include <vector>

#include "kernel/interface/vorlcore_interface.h"
#include "kernel/dispatch/method_cast.h"
#include "patcher/jpatcher_lookup.h"
#include "patcher/jpatcher_connections.h"
#include "vorl/atomprint.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

void set_edit_lock(_jpatcher *p, char on)
{
    jpatcher_traverse(
        p,
        [](_jpatcher *x, void *data) -> long {
            x->noedit = *static_cast<char *>(data);
            return 0;
        },
        &on, 0);
}

std::atomic<symbol *> g_unlock_word{nullptr};

symbol *initial_unlock_word()
{
    const char *configured = std::getenv("VORL_ALLOWEDIT_WORD");
    return gensym(configured && configured[0] ? configured : "kindly");
}

// Marks a patcher and the subpatchers below it that were not loaded from files of their own.
long mark_editable(_jpatcher *x, void *top)
{
    if (x == top || x->vol == 0)
        x->editedabstraction = 1;
    return 0;
}

// The boxes the atoms name, in their order; names of no box are passed over.
std::vector<t_jbox *> named_boxes(_jpatcher *p, long argc, atom *argv)
{
    std::vector<t_jbox *> boxes;
    for (long i = 0; i < argc; ++i)
        if (t_jbox *box = jpatcher_boxfromatom(p, argv + i))
            boxes.push_back(box);
    return boxes;
}

symbol *s_patching_rect()
{
    static symbol *const s = gensym("patching_rect");
    return s;
}

// Moves the midpoints of the cords leaving each moved box for another moved box, once per cord.
void move_cords(_jpatcher *p, const std::vector<t_jbox *> &boxes, double dx, double dy)
{
    std::vector<atom> moved(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i)
        atom_setobj(&moved[i], boxes[i]);
    const std::vector<void *> lines = jpatcher_listitems(p->lines);
    for (t_jbox *box : boxes) {
        jpatcher_linemove move{box, dx, dy, static_cast<long>(moved.size()), moved.data()};
        for (void *line : lines)
            jpatcher_offsetlines(static_cast<object *>(line), &move);
    }
}

long arrange_boxes(_jpatcher *p, long argc, atom *argv, bool move)
{
    if (!p || argc < 4 || !argv)
        return -1;
    symbol *which = atom_getsym(argv);
    const double dx = atom_getfloat(argv + 1);
    const double dy = atom_getfloat(argv + 2);
    const std::vector<t_jbox *> boxes = named_boxes(p, argc - 3, argv + 3);
    long result = 0;
    for (t_jbox *box : boxes) {
        t_rect r;
        if (jbox_get_rect_for_sym(box, which, &r) != 0)
            continue;
        if (move) {
            r.x += dx;
            r.y += dy;
        } else {
            r.width += dx;
            r.height += dy;
        }
        result = jbox_set_rect_for_sym(box, which, &r);
    }
    if (move && which == s_patching_rect())
        move_cords(p, boxes, dx, dy);
    return move ? result : 0;
}

void jpatcher_plq_geometry(_jpatcher *) {}

}  // namespace

namespace vorl::patcher {

symbol *unlock_word()
{
    symbol *word = g_unlock_word.load(std::memory_order_acquire);
    if (!word) {
        symbol *initial = initial_unlock_word();
        g_unlock_word.compare_exchange_strong(word, initial, std::memory_order_acq_rel);
        word = g_unlock_word.load(std::memory_order_acquire);
    }
    return word;
}

void set_unlock_word(symbol *word) { g_unlock_word.store(word, std::memory_order_release); }

}  // namespace vorl::patcher

void jpatcher_noedit(_jpatcher *p) { set_edit_lock(p, 1); }

void jpatcher_allowedit(_jpatcher *p, symbol *word)
{
    if (word && word == vorl::patcher::unlock_word())
        set_edit_lock(p, 0);
}

void jpatcher_allowmod(_jpatcher *p)
{
    _jpatcher *file = p;
    while (file && file->vol == 0)
        file = jpatcher_getparentpatcher_loadsafe(file);
    if (!file)
        return;
    jpatcher_traverse(file, mark_editable, file, 0);
    // The warning old-form patchers get comes from the clue texts, which the application layer keeps;
    // below it there is no text, and so nothing to show.
}

long jpatcher_moveboxes(_jpatcher *p, symbol *, long argc, atom *argv) { return arrange_boxes(p, argc, argv, true); }

long jpatcher_sizeboxes(_jpatcher *p, symbol *, long argc, atom *argv) { return arrange_boxes(p, argc, argv, false); }

void jpatcher_snaptogrid_notify(_jpatcher *p) { jpatcher_patchernotify(p, _common_symbols->s_snaptogrid); }

long jpatcher_getboxfont(_jpatcher *p, short number, double *size, symbol **name)
{
    const jpatcher_legacyfont *font = p ? p->legacyfont : nullptr;
    if (!font || font->number == -1) {
        if (name)
            *name = interface_fontinfo_getname(number);
        return number;
    }
    if (size)
        *size = interface_fontinfo_getsize(font->sizecode);
    if (name) {
        symbol *own = font->name ? font->name : _common_symbols->s_empty;
        symbol *table = interface_fontinfo_getname(number);
        const bool use_table = font->number == 0 || font->number == -100;
        *name = use_table ? (table && table->name[0] ? table : own) : own;
    }
    return 0;
}

long jnewobj_stdargs(_dictionary *d, symbol *s, long argc, atom *argv)
{
    if (!d)
        return 0;
    object *found = nullptr;
    dictionary_getobject(d, _common_symbols->s_pound_P, &found);
    auto *p = reinterpret_cast<_jpatcher *>(found);
    if (s == _common_symbols->s_newobj)
        dictionary_appendlong(d, gensym("donewobj"), 1);
    atom rect[4];
    for (long i = 0; i < 3; ++i)
        atom_setfloat(rect + i, i < argc && argv ? atom_getfloat(argv + i) : 0.0);
    atom_setfloat(rect + 3, 0.0);
    dictionary_appendatoms(d, s_patching_rect(), 4, rect);
    const long word = argc > 3 && argv ? atom_getlong(argv + 3) : 0;
    double size = interface_fontinfo_getsize(word & 0xffff);
    symbol *name = nullptr;
    jpatcher_getboxfont(p, static_cast<short>(static_cast<int32_t>(word) >> 16), &size, &name);
    dictionary_appendsym(d, _common_symbols->s_fontname, name ? name : _common_symbols->s_empty);
    dictionary_appendfloat(d, _common_symbols->s_fontsize, size);
    dictionary_appendlong(d, gensym("linecount"), p ? static_cast<long>(p->linecount) : 0);
    if (argc > 4 && argv) {
        long length = 0;
        char *text = nullptr;
        if (atom_gettext(argc - 4, argv + 4, &length, &text, ATOMTEXT_NO_QUOTE) == 0 && text && text[0])
            dictionary_appendstring(d, _common_symbols->s_text, text);
        sysmem_freeptr(text);
    }
    return 0;
}

void jpatcher_editlock_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jpatcher_noedit), "noedit", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_allowedit), "allowedit", AT_DIRECT, 0);
}

void jpatcher_messages_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jpatcher_allowmod), "allowmod", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_moveboxes), "moveboxes", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_sizeboxes), "sizeboxes", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_snaptogrid_notify), "snaptogrid_notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_plq_geometry), "plq_geometry", AT_DIRECT, 0);
    jpatcher_oldform_addmethods(c);
    jpatcher_identity_addmethods(c);
    jpatcher_window_addmethods(c);
    jpatcher_lookup_addmethods(c);
}
