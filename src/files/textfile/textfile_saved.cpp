// textfile_saved.cpp: the text file object's saved form, a "textfile" dictionary in the owner's saved
// dictionary (or an entry under the object's key inside it), and restoring from it.
#include "files/textfile/textfile.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace {

using namespace vorl::textfile;

// The dictionary under the key, made and appended when missing (make set); null otherwise.
_dictionary *sub_dictionary(_dictionary *d, symbol *key, bool make)
{
    // A dictionary made here is appended to its parent at once, so callers fill it in place and
    // don't free it.
    object *found = nullptr;
    if (dictionary_getdictionary(d, key, &found) == VORL_ERR_NONE && found)
        return reinterpret_cast<_dictionary *>(found);
    if (!make)
        return nullptr;
    _dictionary *made = dictionary_new();
    if (made)
        dictionary_appenddictionary(d, key, reinterpret_cast<object *>(made));
    return made;
}

}  // namespace

void textfile_appendtodictionary(t_textfile *x, _dictionary *d)
{
    if (!d)
        return;
    _dictionary *saved = sub_dictionary(d, syms().textfile, true);
    if (saved && named(x->key))
        saved = sub_dictionary(saved, x->key, true);
    if (!saved)
        return;
    // The text is stored when there is no named file to read it from, when it is embedded, or when
    // its file is only temporary. Otherwise the filename alone stands for it.
    if (!named(x->filename) || x->embed || uses_temporary(x))
        dictionary_appendstring(saved, syms().text, x->text ? x->text : "");
    if (!(x->flags & TEXTFILE_FILE_BACKED))
        dictionary_appendsym(saved, syms().filename, x->filename ? x->filename : gensym(""));
    dictionary_appendlong(saved, syms().flags, x->flags);
    dictionary_appendlong(saved, syms().embed, x->embed);
    dictionary_appendlong(saved, syms().autowatch, x->autowatch);
}

// Without a saved entry the object stays unchanged. The filename is not read here, so it must
// already be set for the embed decision below to see it.
void textfile_frompatcherdictionary(t_textfile *x, _dictionary *d)
{
    _dictionary *source = d ? sub_dictionary(d, syms().textfile, false) : nullptr;
    if (source && named(x->key))
        source = sub_dictionary(source, x->key, false);
    if (!source)
        return;
    long value = 0;
    // Read before embed, because the flags decide whether the saved embed value counts.
    x->flags = dictionary_getlong(source, syms().flags, &value) == VORL_ERR_NONE ? value : 0;
    const char *text = nullptr;
    if (dictionary_getstring(source, syms().text, &text) == VORL_ERR_NONE && text)
        replace_text(x->text, text);
    // An entry without the value counts as embedded. A named file with neither flag overrides even
    // a saved 1: "a.js" with flags 0 ends with embed 0, while TEXTFILE_EMBED_EXPLICIT keeps the 1.
    long embed = 1;
    dictionary_getlong(source, syms().embed, &embed);
    if (named(x->filename) && !(x->flags & (TEXTFILE_EMBED_EXPLICIT | TEXTFILE_FILE_BACKED)))
        embed = 0;
    set_embed_announced(x, embed ? 1 : 0);
    // On unless saved as 0. Only the setting is restored; the watch itself starts with a later
    // successful read or save.
    long autowatch = 1;
    dictionary_getlong(source, syms().autowatch, &autowatch);
    x->autowatch = autowatch ? 1 : 0;
}
