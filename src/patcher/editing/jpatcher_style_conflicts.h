// jpatcher_style_conflicts.h: the local styles a pasted or loaded dictionary brings into a patcher, and
// the boxes of the paste that name one whose name the patcher already gave to a different style.
#pragma once

#include <unordered_map>

#include "patcher/model/jpatcher.h"

// Merges every style of the dictionary's "styles" into the patcher. A style clashing with a different
// one of its name already there leaves that one in place and is remembered by name while the paste
// runs; conflicts, when given, is set to 1 when any clashed, else 0.
void jpatcher_definestylesfromdictionary(_jpatcher *p, _dictionary *d, long *conflicts);
// A box naming a remembered clashing style keeps the look that style's incoming version gives it, as
// its own values.
void jpatcher_checkstylename(_jpatcher *p, t_jbox *box);

namespace vorl::patcher {

// While it lives, clashing styles are remembered for one paste: a box made during the paste that pastes
// its own contents (a subpatcher) keeps its clashes apart, and they are forgotten when its paste ends.
class StyleConflictScope {
public:
    StyleConflictScope();
    ~StyleConflictScope();
    StyleConflictScope(const StyleConflictScope &) = delete;
    StyleConflictScope &operator=(const StyleConflictScope &) = delete;

private:
    std::unordered_map<symbol *, _dictionary *> outer_;
};

}  // namespace vorl::patcher
