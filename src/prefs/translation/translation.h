// translation.h: interface texts in the chosen language. Every lookup goes through the kernel's one
// translation map; a text without a translation, or no map, answers the text itself.
#pragma once

extern "C" {

// The translated text, or the text itself.
const char *str_tr(const char *text);

}  // extern "C"
