// genericrepl.cpp: the command-line dispatcher: from a typed line to a target and a message, a value
// query or a redirect ("a < b" sends b's value to a).
#include "app/console/genericrepl.h"

#include <array>
#include <cstring>
#include <string_view>

#include "app/console/text_fit.h"
#include "kernel/atoms/atomtext.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "kernel/base/tls_model.h"
#include "kernel/class/class_flags.h"
#include "kernel/containers/hashtab_changes.h"
#include "patcher/model/jpatcher.h"
#include "vorl/atom.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_fn;
using vorl::as_method;

// Target names are cut into a buffer of this size before they are interned.
constexpr size_t kNameBuffer = 1024;

using ReplMethod = void (*)(object *, symbol *, object *, object *, object *, const char *, long, atom *, object *,
                            symbol *, object *);
using ValueMethod = long (*)(object *, long *, atom **);

vorlclass *s_class = nullptr;

// Lines of up to this many atoms are read into the line's own array in one pass.
constexpr long kInlineAtoms = 64;

// The atoms of a text, or of a value handed over in a block, freed with the holder.
class ParsedLine {
public:
    explicit ParsedLine(const char *text)
    {
        if (!text)
            return;
        // Read as atom_setparse reads into a caller's array, without its checks and calls on every line.
        av = inline_.data();
        ac = readatoms_flags(text, static_cast<long>(std::strlen(text)), av, kInlineAtoms, 0);
        if (ac < kInlineAtoms)
            return;
        // A line that filled the array is read again into a block of its own size.
        ac = 0;
        av = nullptr;
        if (atom_setparse(&ac, &av, text) != 0 || !av)
            ac = 0;
        block_ = av;
    }
    ParsedLine(long count, atom *block) : ac(count), av(block), block_(block) {}
    ~ParsedLine()
    {
        if (block_)
            sysmem_freeptr(block_);
    }
    ParsedLine(const ParsedLine &) = delete;
    ParsedLine &operator=(const ParsedLine &) = delete;

    long ac = 0;
    atom *av = nullptr;

private:
    std::array<atom, kInlineAtoms> inline_;
    atom *block_ = nullptr;
};

symbol *interned(std::string_view text)
{
    std::array<char, kNameBuffer> buffer;
    return gensym(vorl::console::copy_fitted(buffer, text, "command-line target name"));
}

// The name cut before its first ".", or the whole name.
symbol *before_dot(symbol *name)
{
    // Names are short: a plain scan costs less than the library's set-up for one.
    const char *dot = name->name;
    while (*dot && *dot != '.')
        ++dot;
    return *dot ? interned(std::string_view(name->name, static_cast<size_t>(dot - name->name))) : name;
}

// The last global-target lookup: typed lines repeat their targets, so its answer is kept while no
// table has changed since (symbols are never freed, so the name stays the same text).
struct TargetMemo {
    _hashtab *table = nullptr;
    uint64_t changes = 0;
    symbol *name = nullptr;
    object *target = nullptr;
};

// The symbol whose thing is the global-target table.
[[gnu::always_inline]] inline symbol *globaltargets_holder()
{
    static symbol *const holder = gensym("##repler_globaltargets##");
    return holder;
}

// Looked up directly: counting the table's entries first would walk all its slots on every line. The
// memo is asked before the table is made or fetched: an answer it holds came from a table that existed.
object *global_target(symbol *name)
{
    VORL_FAST_TLS thread_local TargetMemo memo;
    const uint64_t changes = vorl::hashtab::change_count();
    if (memo.name == name && memo.changes == changes && memo.table == globaltargets_holder()->thing)
        return memo.target;
    _hashtab *targets = repl_globaltargets();
    object *found = nullptr;
    symbol *cut = before_dot(name);
    if ((hashtab_lookup(targets, cut, &found) != 0 || !found) && cut != name)
        hashtab_lookup(targets, name, &found);
    memo = {targets, changes, name, found};
    return found;
}

// The "repl" method of the target's class, which takes whole lines, or null. The last class's answer
// is kept while no table has changed since: a class's methods and an object's own live in tables, so
// any method added or replaced changes one. A class whose objects have methods of their own is asked
// every time.
method repl_method(object *target)
{
    struct Memo {
        vorlclass *c = nullptr;
        uint64_t changes = 0;
        method fn = nullptr;
    };
    VORL_FAST_TLS thread_local Memo memo;
    static symbol *const repl_message = gensym("repl");
    const uint64_t changes = vorl::hashtab::change_count();
    // A freed or foreign object is left to the lookup, which reports it.
    vorlclass *c = vorl::object_isvalid(target) ? object_class(target) : nullptr;
    if (c && c == memo.c && changes == memo.changes)
        return memo.fn;
    method fn = zgetfn(target, repl_message);
    const bool shared = c && !(vorl::class_flags(c) & CLASS_FLAG_OBJECT_METHODS);
    memo = shared ? Memo{c, changes, fn} : Memo{};
    return fn;
}

// The symbol of a word atom, or null. Read in place: every line asks it of several atoms.
symbol *word_of(const atom *a) { return a->type == AT_SYMBOL ? a->value.sym : nullptr; }

// The selector of atoms that do not begin with a word: the message name a path or query gave, else
// "list", "float" or "int" by the atoms.
symbol *implied_selector(object *target, symbol *messagename, long ac, const atom *av)
{
    if (target && messagename)
        return messagename;
    if (ac >= 2)
        return _common_symbols->s_list;
    return av->type == AT_FLOAT ? _common_symbols->s_float : _common_symbols->s_int;
}

// Sends the atoms as a message: a leading word is the selector, otherwise the implied one. Inline: every
// line ends in it.
[[gnu::always_inline]] inline void send_atoms(object *target, symbol *messagename, long ac, atom *av)
{
    if (ac < 1)
        return;
    if (symbol *selector = word_of(av))
        object_method_typed(target, selector, ac - 1, av + 1, nullptr);
    else
        object_method_typed(target, implied_selector(target, messagename, ac, av), ac, av, nullptr);
}

// The target's value for a query: the attribute named by the message name or the single word when the
// user may read it, else (for a bare name) its "getvalueof".
ParsedLine query_value(object *target, symbol *messagename, long ac, atom *av)
{
    long count = 0;
    atom *value = nullptr;
    symbol *attribute = messagename ? messagename : (ac == 1 ? atom_getsym(av) : nullptr);
    if (attribute && attribute->name[0] && object_attr_usercanget(target, attribute))
        object_attr_getvalueof(target, attribute, &count, &value);
    if (count < 1 && ac == 0) {
        if (method getvalueof = zgetfn(target, _common_symbols->s_getvalueof)) {
            if (value)
                sysmem_freeptr(value);
            value = nullptr;
            count = 0;
            as_fn<ValueMethod>(getvalueof)(target, &count, &value);
        }
    }
    return ParsedLine(value ? count : 0, value);
}

void genericrepl_exec_message(object *x, object *patcher, object *commandline, const char *text, object *receiver,
                              symbol *messagename, object *extra)
{
    genericrepl_exec(x, patcher, commandline, text, receiver, messagename, extra);
}

void genericrepl_sendtextresulttoreceiver(object *, object *, object *, const char *text, object *receiver,
                                          symbol *messagename, object *)
{
    if (!receiver)
        return;
    ParsedLine line(text);
    send_atoms(receiver, messagename, line.ac, line.av);
}

// The rest of a line sent to its target, or the value it asks sent to the receiver, or a redirect
// dispatched: genericrepl_sendreplmessage's work, inline in every line's dispatch.
[[gnu::always_inline]] inline void send_or_answer(object *target, object *patcher, object *commandline,
                                                  const char *text, symbol *messagename, long ac, atom *av,
                                                  object *receiver, object *extra)
{
    static symbol *const redirect = gensym("<");
    if (ac > 0 && word_of(av) == redirect && text) {
        if (const char *after = std::strchr(text, '<'))
            genericrepl_exec(genericrepl_initclass(), patcher, commandline, after + 1,
                             target, messagename, extra);
        return;
    }
    const bool one_word = ac == 1 && word_of(av);
    if (receiver && (ac == 0 || messagename || one_word)) {
        ParsedLine value = query_value(target, messagename, ac, av);
        send_atoms(receiver, messagename, value.ac, value.av);
        return;
    }
    send_atoms(target, messagename, ac, av);
}

}  // namespace

_hashtab *repl_globaltargets()
{
    symbol *const holder = globaltargets_holder();
    if (!holder->thing) {
        _hashtab *table = hashtab_new(0);
        hashtab_flags(table, HASHTAB_FLAG_NOT_OWNED);
        holder->thing = table;
    }
    return static_cast<_hashtab *>(holder->thing);
}

object *genericrepl_initclass()
{
    static symbol *const binding = gensym("##genericrepl##");
    if (!s_class) {
        vorlclass *c = class_new("genericrepl", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_addmethod(c, as_method(genericrepl_exec_message), "exec", AT_DIRECT, 0);
        class_addmethod(c, as_method(genericrepl_sendtextresulttoreceiver), "sendtextresulttoreceiver", AT_DIRECT,
                        0);
        class_register(_common_symbols->s_nobox, c);
        s_class = c;
    }
    if (!binding->thing)
        binding->thing = object_alloc(s_class);
    return static_cast<object *>(binding->thing);
}

object *genericrepl_targetfrompath(object *patcher, const char *name, symbol **messagename)
{
    *messagename = nullptr;
    std::string_view rest(name);
    if (!patcher || !rest.starts_with("::"))
        return nullptr;
    rest.remove_prefix(2);
    if (const size_t colons = rest.find("::"); colons != std::string_view::npos) {
        *messagename = interned(rest.substr(colons + 2));
        rest = rest.substr(0, colons);
    }
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    symbol *boxname = interned(rest);
    object *target = nullptr;
    if (t_jbox *box = jpatcher_getnamedbox(p, before_dot(boxname)))
        target = jbox_get_object(box);
    if (t_jbox *box = jpatcher_getnamedbox(p, boxname))
        target = jbox_get_object(box);
    return target;
}

void genericrepl_exec(object *x, object *patcher, object *commandline, const char *text, object *receiver,
                      symbol *messagename, object *extra)
{
    ParsedLine line(text);
    symbol *name = line.ac > 0 ? word_of(line.av) : nullptr;
    if (!name)
        return;
    object *target = nullptr;
    if (commandline)
        object_method(commandline, _common_symbols->s_target, name, &target);
    else
        target = global_target(name);
    symbol *pathmessage = nullptr;
    if (!target && patcher && std::string_view(name->name).starts_with("::"))
        target = genericrepl_targetfrompath(patcher, name->name, &pathmessage);
    if (!target)
        target = vorl::symbol_boundobject(name);
    if (!target)
        return;
    if (method repl = repl_method(target)) {
        as_fn<ReplMethod>(repl)(target, name, patcher, commandline, x, text, line.ac, line.av, receiver, messagename,
                                extra);
        return;
    }
    send_or_answer(target, patcher, commandline, text, pathmessage, line.ac - 1, line.av + 1, receiver, extra);
}

void genericrepl_sendreplmessage(object *target, object *patcher, object *commandline, const char *text,
                                 symbol *messagename, long ac, atom *av, object *receiver, object *extra)
{
    send_or_answer(target, patcher, commandline, text, messagename, ac, av, receiver, extra);
}
