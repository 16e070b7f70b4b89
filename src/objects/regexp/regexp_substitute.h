// regexp_substitute.h: the substituted copy of a subject: each match replaced by the substitution
// template, in which "%n" stands for the match's group n, "%%" for a percent sign and "%0" for nothing.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "objects/regexp/regexp_engine.h"
#include "vorl/atom.h"

namespace vorl::objects::regexp {

// Called when the template asks for a group beyond the match's groups, with the number of groups.
using MissingGroupFn = std::function<void(int groups)>;

// The template for one match with the given group atoms. A group number beyond them is reported, and
// the rest of the template after its "%" is kept unchanged.
std::string prepare_template(std::string_view pattern_template, std::span<const atom> groups,
                             const MissingGroupFn &on_missing);

// The subject with each found match replaced by its prepared template; results are the atoms that
// the search's result array holds (per match the match atom, then its group array when it has groups).
std::string substitute(std::string_view subject, const Found &found, std::span<const atom> results,
                       std::string_view pattern_template, const MissingGroupFn &on_missing);

}  // namespace vorl::objects::regexp
