// vorlpcre.cpp: the class "vorlpcre": its pattern and substitution template, the executions that hand
// out a search's results as atoms, offsets and substituted text, and its registration.
#include "objects/regexp/regexp.h"

#include <span>
#include <string_view>

#include "kernel/base/method_cast.h"
#include "objects/regexp/regexp_atoms.h"
#include "objects/regexp/regexp_engine.h"
#include "objects/regexp/regexp_substitute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/string_object.h"

namespace {

using namespace vorl::objects::regexp;

// The object owns all three pointers. They are raw, so each is released by hand: in vorlpcre_free,
// and the first two also when replaced.
struct vorlpcre {
    object ob;
    Pattern *pattern;       // null until a pattern compiles
    _string *substitution;  // the template, or null
    Found *found;           // kept between executions so that its storage is reused; made on first use
};

// Decides what a non-numeric piece becomes; do_execute passes it to result_atoms as its
// string_mode flag.
enum class Mode { symbols, strings };

vorlclass *regexp_class();

void vorlpcre_set(vorlpcre *x, const char *text)
{
    if (!text)
        return;
    Compiled compiled = compile(text);
    if (!compiled.pattern) {
        object_error(&x->ob, "PCRE compile error %s", compiled.error.c_str());
        return;
    }
    // The old pattern is freed with its character tables when this goes out of scope, after the
    // new one is in place. On the first successful set it holds null and frees nothing.
    const PatternPtr previous(x->pattern);
    x->pattern = compiled.pattern.release();
}

void vorlpcre_set_substitution_string(vorlpcre *x, const char *text)
{
    // With null text this only drops the old template, which is how vorlpcre_free uses it.
    if (x->substitution)
        object_free(x->substitution);
    x->substitution = text ? string_new(text) : nullptr;
}

void *vorlpcre_new(const char *pattern_text, const char *substitution_text)
{
    auto *x = static_cast<vorlpcre *>(object_alloc(regexp_class()));
    if (x && pattern_text) {
        // A pattern that does not compile is only reported: the object is still returned, with its
        // template set, and its executions answer kNoMatch until a later "set" succeeds.
        vorlpcre_set(x, pattern_text);
        vorlpcre_set_substitution_string(x, substitution_text);
    }
    return x;
}

void vorlpcre_free(vorlpcre *x)
{
    const PatternPtr pattern(x->pattern);
    x->pattern = nullptr;
    vorlpcre_set_substitution_string(x, nullptr);
    delete x->found;
    x->found = nullptr;
}

// The substituted subject, or null when no template is set.
_string *substituted_text(vorlpcre *x, std::string_view subject, const Found &found, _atomarray *results)
{
    const char *substitution = x->substitution ? string_getptr(x->substitution) : nullptr;
    if (!substitution)
        return nullptr;
    // The atoms stay owned by results, and substitute walks them in step with found, so both must
    // come from the same search.
    long count = 0;
    atom *atoms = nullptr;
    atomarray_getatoms(results, &count, &atoms);
    // With pattern "(\d)" and template "<%1>", the subject "a1b2" becomes "a<1>b<2>".
    const std::string text = substitute(subject, found, std::span<const atom>(atoms, static_cast<std::size_t>(count)),
                                        substitution, [x](int groups) {
                                            // Runs at most once per match, since the template's
                                            // expansion stops at the first missing group.
                                            object_error(&x->ob, "only %d backreferences in result\n", groups);
                                        });
    return string_new(text.c_str());
}

long do_execute(vorlpcre *x, const char *subject, _atomarray **result, _string **substituted,
                _atomarray **offsets, Mode mode)
{
    // The optional places are cleared before any return, even the one for a missing result place.
    if (substituted)
        *substituted = nullptr;
    if (offsets)
        *offsets = nullptr;
    if (!result)
        return VORL_ERR_INVALID_PTR;
    *result = nullptr;
    if (!subject)
        return VORL_ERR_INVALID_PTR;
    if (!x->pattern)
        return kNoMatch;
    if (!x->found)
        x->found = new Found;
    const Found &found = *x->found;
    // Measured once: the subject may be long.
    const std::string_view text(subject);
    // The spans in found are byte offsets into text, so the subject must stay unchanged until the
    // results, the substitution and the offsets are built.
    const int status = find_all(*x->pattern, text, *x->found, [x](int groups) {
        object_error(&x->ob, "too many substrings, zaz: %d\n", groups);
    });
    if (status != 0)
        return status;
    // A status of 0 means at least one recorded match, so the array is never empty here.
    _atomarray *results = result_atoms(text, found, mode == Mode::strings);
    if (!results)
        return VORL_ERR_OUT_OF_MEM;
    // Groups are inserted from their atoms rather than from the subject's bytes: a group "007" has
    // become the integer 7 and is written as "7".
    if (substituted)
        *substituted = substituted_text(x, text, found, results);
    // Two integers per match, whatever its groups: matches of "\d" in "a1b2" give 1, 2, 3, 4.
    if (offsets)
        *offsets = offset_atoms(found);
    *result = results;
    return 0;
}

long vorlpcre_execute(vorlpcre *x, const char *subject, _atomarray **result, _string **substituted)
{
    return do_execute(x, subject, result, substituted, nullptr, Mode::symbols);
}

long vorlpcre_execute_string(vorlpcre *x, const char *subject, _atomarray **result, _string **substituted)
{
    return do_execute(x, subject, result, substituted, nullptr, Mode::strings);
}

long vorlpcre_execute_string_offsets(vorlpcre *x, const char *subject, _atomarray **result, _string **substituted,
                                     _atomarray **offsets)
{
    return do_execute(x, subject, result, substituted, offsets, Mode::strings);
}

long vorlpcre_match(vorlpcre *x, const char *subject)
{
    if (!subject)
        return VORL_ERR_INVALID_PTR;
    // Leaves x->found untouched, as find_first keeps its own match data per thread.
    return x->pattern ? find_first(*x->pattern, subject) : kNoMatch;
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("vorlpcre", as_method(vorlpcre_new), as_method(vorlpcre_free), sizeof(vorlpcre),
                             nullptr, AT_DIRECT, 0);
    if (!c)
        return nullptr;
    class_addmethod(c, as_method(vorlpcre_execute), "execute", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorlpcre_execute_string), "execute_string", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorlpcre_execute_string_offsets), "execute_string_offsets", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorlpcre_match), "match", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorlpcre_set), "set", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorlpcre_set_substitution_string), "set_substitution_string", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

vorlclass *regexp_class()
{
    // The static runs make_class once, even when threads arrive together; a null from a failed
    // class_new is kept too.
    static vorlclass *const c = make_class();
    return c;
}

}  // namespace

void vorlpcre_init(void) { regexp_class(); }
