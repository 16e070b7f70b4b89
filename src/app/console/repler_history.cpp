// repler_history.cpp: the command lines' shared history and its place in the simple preferences.
#include "app/console/repler_history.h"

#include <cinttypes>
#include <cstdio>

#include "prefs/simpleprefs/simpleprefs.h"
#include "vorl/atom.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::console {

namespace {

symbol *history_key()
{
    static symbol *const key = gensym("repl_history");
    return key;
}

// The text of a stored entry: strings and symbols as they are, numbers printed.
std::string entry_text(const atom &a)
{
    // Numbers lose their original spelling: a float of 0.5 comes back as "0.5000". snprintf cuts a
    // longer number to fit the buffer and still terminates it.
    char number[64];
    switch (atom_gettype(&a)) {
    case AT_SYMBOL:
        return atom_getsym(&a)->name;
    case AT_LONG:
        std::snprintf(number, sizeof number, "%" PRId64, static_cast<int64_t>(atom_getlong(&a)));
        return number;
    case AT_FLOAT:
        std::snprintf(number, sizeof number, "%.4f", atom_getfloat(&a));
        return number;
    case AT_OBJECT:
        if (auto *o = static_cast<object *>(atom_getobj(&a)); o && object_classname(o) == gensym("string"))
            if (const char *text = string_getptr(reinterpret_cast<_string *>(o)))
                return text;
        // An object that is not a string, or has no text, gives an empty line rather than being
        // dropped, so load keeps one entry for each stored atom.
        return {};
    default:
        return {};
    }
}

}  // namespace

void ReplHistory::add(std::string_view line)
{
    // Only the newest entry is compared: entering a, b, a keeps all three, while a, a keeps one
    // and leaves dirty_ as it was.
    if (!entries_.empty() && entries_.front() == line)
        return;
    entries_.insert(entries_.begin(), std::string(line));
    dirty_ = true;
}

std::optional<std::string> ReplHistory::up(long &position) const
{
    const long count = static_cast<long>(entries_.size());
    if (position < 0 || position >= count)
        return std::nullopt;
    // The entry is copied before the position moves. With c, b, a stored newest first and position
    // 0, three calls give c, b, a and leave the position at 2, where further calls repeat a.
    std::string entry = entries_[static_cast<size_t>(position)];
    if (position < count - 1)
        ++position;
    return entry;
}

std::optional<std::string> ReplHistory::down(long &position, std::string_view shown) const
{
    const long count = static_cast<long>(entries_.size());
    if (count == 0)
        return std::nullopt;
    // A position past the end is pulled back to the oldest entry, so the indexing below stays in
    // range.
    if (position >= count)
        position = count - 1;
    // At the newest end the line shown decides: another line is replaced by the newest entry, and
    // the newest entry itself by an empty line.
    if (position <= 0) {
        position = 0;
        return entries_.front() == shown ? std::string() : entries_.front();
    }
    // When the position rests on the line already shown, it is passed so that the step moves on:
    // at position 2 with a shown from c, b, a, the result is b and the position ends at 0.
    if (entries_[static_cast<size_t>(position)] == shown)
        --position;
    std::string entry = entries_[static_cast<size_t>(position)];
    if (position > 0)
        --position;
    return entry;
}

void ReplHistory::load()
{
    entries_.clear();
    dirty_ = false;
    long count = 0;
    atom *atoms = nullptr;
    if (dictionary_getatoms(simpleprefs_dictionary(), history_key(), &count, &atoms) != 0 || !atoms)
        return;
    entries_.reserve(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i)
        entries_.push_back(entry_text(atoms[i]));
}

void ReplHistory::save()
{
    std::vector<atom> atoms(entries_.size());
    // Each line is stored as a symbol, even one that looks like a number, so entry_text returns it
    // unchanged on the next load.
    for (size_t i = 0; i < entries_.size(); ++i)
        atom_setsym(&atoms[i], gensym(entries_[i].c_str()));
    _dictionary *prefs = simpleprefs_dictionary();
    if (dictionary_hasentry(prefs, history_key()))
        dictionary_deleteentry(prefs, history_key());
    dictionary_appendatoms(prefs, history_key(), static_cast<long>(atoms.size()), atoms.data());
    dirty_ = false;
}

// The preferences are not touched: a later load brings their entries back unless save has run in
// between.
void ReplHistory::clear()
{
    entries_.clear();
    dirty_ = false;
}

ReplHistory &repl_history()
{
    static ReplHistory history;
    return history;
}

}  // namespace vorl::console
