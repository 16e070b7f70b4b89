// clipboard.cpp: the system clipboard through the toolkit. The toolkit offers text only, so no image
// is ever found there; and it keeps no change count, so the change number is our own, counting every
// text this application puts.
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstring>

#include "desktop/desktop.h"
#include "vorl/sysmem.h"
#include "vorl/systemclip.h"

namespace {

std::atomic<long> s_change_number{0};
object *s_patcher_context = nullptr;

}  // namespace

long systemclip_gettext(long *length, char **handle)
{
    const juce::String text = juce::SystemClipboard::getTextFromClipboard();
    const auto size = static_cast<long>(text.getNumBytesAsUTF8());
    if (length)
        *length = size;
    if (!handle)
        return -1;
    if (sysmem_resizehandle(handle, size + 1) != 0)
        return VORL_ERR_OUT_OF_MEM;
    std::memcpy(*handle, text.toRawUTF8(), static_cast<size_t>(size) + 1);
    return 0;
}

long systemclip_puttext(const char *text, long length)
{
    juce::SystemClipboard::copyTextToClipboard(
        text && length > 0 ? juce::String::fromUTF8(text, static_cast<int>(length)) : juce::String());
    s_change_number.fetch_add(1, std::memory_order_relaxed);
    return 0;
}

long systemclip_puttext_open(const char *text, long length) { return systemclip_puttext(text, length); }

long systemclip_getimage(t_jsurface **) { return -1; }

long systemclip_changenumber(void) { return cocoa_utils_pasteboardchangenumber(); }

long systemclip_privatechangenumber(void) { return cocoa_utils_pasteboardchangenumber(); }

void systemclip_beginpatchercontext(object *patcher) { s_patcher_context = patcher; }

void systemclip_endpatchercontext(void) { s_patcher_context = nullptr; }

long systemclip_clear(void) { return -1; }

long cocoa_utils_pasteboardchangenumber(void) { return s_change_number.load(std::memory_order_relaxed); }
