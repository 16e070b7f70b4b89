// clipboard.cpp: the system clipboard, kept in a store: the display server's CLIPBOARD selection through
// the toolkit, or a test's. The toolkit offers text only, so no image is ever found there; and it keeps
// no change count, so the change number is our own: every text this application puts, plus every time
// another client took the selection.
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstring>

#include "desktop/clipboard_store.h"
#include "desktop/desktop.h"
#include "platform/selection_watch.h"
#include "vorl/sysmem.h"
#include "vorl/systemclip.h"

namespace {

class ToolkitStore final : public vorl::desktop::ClipboardStore {
public:
    std::string text() override { return juce::SystemClipboard::getTextFromClipboard().toStdString(); }
    void put(std::string_view text) override
    {
        juce::SystemClipboard::copyTextToClipboard(
            juce::String::fromUTF8(text.data(), static_cast<int>(text.size())));
    }
    long foreign_changes() override { return vorl::platform::clipboard_owner_changes(); }
};

ToolkitStore s_toolkit_store;
vorl::desktop::ClipboardStore *s_store = &s_toolkit_store;
std::atomic<long> s_change_number{0};
long s_foreign_seen = 0;  // the store's count of foreign changes when last looked at
object *s_patcher_context = nullptr;

}  // namespace

namespace vorl::desktop {

ClipboardStore *set_clipboard_store(ClipboardStore *store)
{
    ClipboardStore *previous = s_store == &s_toolkit_store ? nullptr : s_store;
    s_store = store ? store : &s_toolkit_store;
    return previous;
}

}  // namespace vorl::desktop

long systemclip_gettext(long *length, char **handle)
{
    const std::string text = s_store->text();
    const auto size = static_cast<long>(text.size());
    if (length)
        *length = size;
    if (!handle)
        return -1;
    if (sysmem_resizehandle(handle, size + 1) != 0)
        return VORL_ERR_OUT_OF_MEM;
    std::memcpy(*handle, text.c_str(), static_cast<size_t>(size) + 1);
    return 0;
}

long systemclip_puttext(const char *text, long length)
{
    s_store->put(text && length > 0 ? std::string_view(text, static_cast<size_t>(length)) : std::string_view());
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

long cocoa_utils_pasteboardchangenumber(void)
{
    // Counted as a change of our own, so that the number keeps growing when a store is put in place.
    const long foreign = s_store->foreign_changes();
    if (foreign != s_foreign_seen) {
        s_foreign_seen = foreign;
        s_change_number.fetch_add(1, std::memory_order_relaxed);
    }
    return s_change_number.load(std::memory_order_relaxed);
}
