// translation.cpp: looking interface texts up in the translation map the kernel holds.
#include "prefs/translation/translation.h"

#include "vorl/symbol.h"

const char *str_tr(const char *text) { return text ? gensym_tr(text)->name : text; }
