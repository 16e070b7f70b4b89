// toolkit_settings.h: two settings that the global object "vorl" passes to the toolkit. The toolkit in
// use offers neither (a limit of deferred paint rectangles, a font-fallback switch), so they are kept
// here without further effect.
#pragma once

#include "vorl/object.h"

extern "C" {

// "setmaxdeferredpaintrects": posts the new limit and keeps it.
void vorl_set_maxdeferredpaintrects(object *x, long n);
// "enablefontfallback": keeps the truth value.
void vorl_set_enablefontfallback(object *x, long flag);

}  // extern "C"

namespace vorl::views {

long toolkit_maxdeferredpaintrects();
bool toolkit_fontfallback();

}  // namespace vorl::views
