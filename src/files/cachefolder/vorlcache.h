// vorlcache.h: the cache index's object and its life, besides the exported calls of vorl/vorlcache.h.
#pragma once

#include "vorl/vorlcache.h"

struct _dictionary;

// Makes the class "vorlcache" and its one instance, finds or makes the folder and reads the index;
// again on every call until the preferences folder is found.
void vorlcache_init();
// The index the cache keeps in memory (null before the initialisation succeeded).
_dictionary *vorlcache_index();
// Writes the index into the cache folder: 0 or the write's error.
long vorlcache_write();
// Frees the instance and the index and forgets the folder: at quit, and between tests.
void vorlcache_shutdown();
