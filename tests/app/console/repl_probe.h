// repl_probe.h: a box that records every message it receives as text ("int 5", "list 1 2 3", "foo a"),
// answers "getvalueof" with its value and has a user-readable attribute "level", so that command-line
// tests can see where a typed line went. Probes are made in a patcher by scripting name, or stand alone.
#pragma once

#include <string>
#include <vector>

#include "vorl/jpatcher_api.h"

namespace vorl::test {

struct ReplProbe {
    t_jbox box;
    std::vector<std::string> *heard;
    std::vector<atom> *value;  // what "getvalueof" answers
    long level;
    char boxed;  // made as a box (jbox_new ran)
};

// A probe box in the patcher with that scripting name ("probe" in "box").
ReplProbe *repl_probe_in(object *patcher, const char *varname);
// A probe that belongs to no patcher, freed with object_free.
ReplProbe *repl_probe_new();
// What the probe heard since the last call, which clears it.
std::vector<std::string> repl_heard(ReplProbe *x);

}  // namespace vorl::test
