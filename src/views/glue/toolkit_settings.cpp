// toolkit_settings.cpp: the toolkit's settings, kept in the views' settings; they are set and read on the
// main thread only.
#include "views/glue/toolkit_settings.h"

#include "views/settings/views_settings.h"
#include "vorl/post.h"

namespace vorl::views {

long toolkit_maxdeferredpaintrects() { return views_settings().maxdeferredpaintrects; }

bool toolkit_fontfallback() { return views_settings().fontfallback; }

}  // namespace vorl::views

void vorl_set_maxdeferredpaintrects(object *, long n)
{
    post("Zaz of %d paint rectangles will be deferred", static_cast<int>(n));
    vorl::views::Settings settings = vorl::views::views_settings();
    settings.maxdeferredpaintrects = n;
    vorl::views::views_set_settings(settings);
}

void vorl_set_enablefontfallback(object *, long flag)
{
    vorl::views::Settings settings = vorl::views::views_settings();
    settings.fontfallback = flag != 0;
    vorl::views::views_set_settings(settings);
}
