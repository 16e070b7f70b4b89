// files_settings.h: the user's settings that the file layer follows, in one record: the global object's
// switches of the path cache and of file lookups. Whoever changes one replaces the record in one call on
// the main thread; lookups read it from any thread, each field on its own.
#pragma once

namespace vorl::files {

struct Settings {
    // The search path's cache may be made and asked.
    long enablepathcache = 1;
    // "useslowbutcompletesearching": the search list is walked even when the path cache missed.
    long slowbutcompletesearching = 0;
    // The collective-exclusive mode ("searchformissingfiles" off): names are looked up in collectives
    // first, and only there.
    long collectiveexclusive = 0;
    // Symbolic links are resolved as references are made.
    long resolvealias = 1;
};

// The settings in force.
Settings files_settings();
// Replaces them.
void files_set_settings(const Settings &settings);

}  // namespace vorl::files
