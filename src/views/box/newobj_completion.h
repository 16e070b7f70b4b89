// newobj_completion.h: the object box's answers to its completion popup: where the caret stands in the
// typed text, which class names could complete it, what the reference says of a class, and the text
// with its first word replaced. The views add them to the model's object box class while it registers,
// as methods a patcher message cannot call.
#pragma once

#include <string_view>
#include <vector>

#include "patcher/boxes/jnewobj.h"
#include "vorl/class.h"

struct _hashtab;

// The class-registration hook of "newobj": "tokenmode", "autocompletion_query", "getargumentinfo",
// "getattributeinfo", "getdescription", "getnametextandicon" and "replacenametext".
void jnewobj_register_completion(vorlclass *c);

// 0 while the caret is in the class name, 1 in the arguments, 2 in the attributes; *out, when given,
// points past the text's leading spaces.
long jnewobj_tokenmode(t_jnewobj *x, const char *text, long caret, const char **out);
// The names that could complete the text in one pass (0 to 3), with parallel kinds ("object"), as new
// blocks the caller frees; the sort flag set to 1. Inside a patcher whose class namespace is neither
// empty nor "box" only that namespace's classes are offered, with no history table; otherwise the
// history table maps each name typed before that holds the text to when it was last typed (null when
// none does; the caller frees it). 0.
long jnewobj_autocompletion_query(t_jnewobj *x, const char *text, long pass, long *count, symbol ***names,
                                  symbol ***kinds, _hashtab **history, long *sort);
// The text with its first word replaced by the name, in a new block the caller frees; start and end
// both the name's length. 0, or -1 for missing arguments.
long jnewobj_replacenametext(t_jnewobj *x, symbol *name, const char *text, void *unused, char **out, long *start,
                             long *end);

namespace vorl::views {

// At most this many names answer one completion query.
constexpr size_t kMaxCompletions = 1024;

long token_mode(std::string_view text, long caret);
// The names of a namespace's class table matching the pattern in the pass: exact-case prefixes, then
// other prefixes, for pass 0; names holding the pattern (two characters or more) elsewhere for pass 1;
// none for passes 2 and 3 (they read class descriptions, which no class has). Sorted within each group.
std::vector<symbol *> patcherdomain_matches(const std::vector<symbol *> &sorted_names, std::string_view pattern,
                                            long pass);

}  // namespace vorl::views
