// external_priority.h: the preference "prioritizeexterns", which the loader of missing classes reads
// to know whether externals come before documents.
#pragma once

#include <atomic>
#include <cstdint>

// While on (the default) a missing class is looked for among externals only; while off documents
// that can stand for an object are looked for too, and a document found before any external ends the
// search.
extern std::atomic<int8_t> g_vorl_externalpriority;
