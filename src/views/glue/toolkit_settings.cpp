// toolkit_settings.cpp: the kept values of the toolkit's settings; they are set and read on the main
// thread only.
#include "views/glue/toolkit_settings.h"

#include "vorl/post.h"

namespace vorl::views {

namespace {

long g_maxdeferredpaintrects = 0;
bool g_fontfallback = false;

}  // namespace

long toolkit_maxdeferredpaintrects() { return g_maxdeferredpaintrects; }

bool toolkit_fontfallback() { return g_fontfallback; }

}  // namespace vorl::views

void vorl_set_maxdeferredpaintrects(object *, long n)
{
    post("Zaz of %d paint rectangles will be deferred", static_cast<int>(n));
    vorl::views::g_maxdeferredpaintrects = n;
}

void vorl_set_enablefontfallback(object *, long flag) { vorl::views::g_fontfallback = flag != 0; }
