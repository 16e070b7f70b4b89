// param_regex.cpp: makes a "vorlpcre" object by name for one search and keeps only plain atoms of its
// answer, so that nothing of the result outlives the search.
#include "parameters/utils/param_regex.h"

#include "parameters/utils/param_utils.h"

#include "vorl/atomarray.h"
#include "vorl/string_object.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

symbol *s_vorlpcre = nullptr;
symbol *s_execute = nullptr;

}  // namespace

void parameter_utils_init(void)
{
    s_vorlpcre = gensym("vorlpcre");
    s_execute = gensym("execute");
}

namespace vorl::parameters {

bool regex_groups(const char *pattern, const char *text, RegexGroups &groups)
{
    groups.clear();
    // Covers a search made before anyone called the init function.
    if (!s_vorlpcre)
        parameter_utils_init();
    auto *engine = static_cast<object *>(object_new(gensym("nobox"), s_vorlpcre, pattern, nullptr));
    if (!engine)
        return false;
    _atomarray *result = nullptr;
    _string *substituted = nullptr;
    // Status 0 means success; the answer itself comes back through the two pointers, which start
    // as null so that the cleanup can tell what was made.
    const auto status = reinterpret_cast<intptr_t>(object_method(engine, s_execute, text, &result, &substituted));
    bool found = false;
    long count = 0;
    atom *atoms = nullptr;
    if (status == 0 && result && atomarray_getatoms(result, &count, &atoms) == 0 && count > 0) {
        found = true;
        // An atom array in second place holds the capture groups. Without it the first atom, the
        // match, becomes the single entry.
        if (count > 1 && atom_gettype(&atoms[1]) == AT_OBJECT && atomisatomarray(&atoms[1])) {
            long group_count = 0;
            atom *group = nullptr;
            atomarray_getatoms(static_cast<_atomarray *>(atom_getobj(&atoms[1])), &group_count, &group);
            // The atoms are copied here because their storage belongs to the result, which is
            // freed below. An empty array leaves groups empty although the search returns true, so
            // callers check for that.
            groups.assign(group, group + group_count);
        } else {
            groups.assign(atoms, atoms + 1);
        }
    }
    // Freed whatever the status was, since either object may have been handed back.
    if (result)
        object_free(result);
    if (substituted)
        object_free(substituted);
    object_free(engine);
    return found;
}

}  // namespace vorl::parameters
