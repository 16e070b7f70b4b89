// clipboard.cpp: the system clipboard, kept in a store: the display server's CLIPBOARD selection through
// the toolkit (and, for what other clients put there, our own reading of it), or a test's. Only text is
// offered, so no image is ever found; and the toolkit keeps no change count, so the change number is our
// own: every text this application puts, plus every time another client took the selection.
// The toolkit's X declarations, to settle its ownership of the selection with the server at once.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstring>
#include <optional>
#include <string>

#include "desktop/clipboard_store.h"
#include "desktop/desktop.h"
#include "platform/selection_watch.h"
#include "vorl/sysmem.h"
#include "vorl/systemclip.h"

namespace {

class ToolkitStore final : public vorl::desktop::ClipboardStore {
public:
    // The toolkit reads its own PRIMARY selection first while it holds it, so the text another client
    // put on CLIPBOARD since is asked of that client directly.
    std::string text() override
    {
        if (std::optional<std::string> foreign = vorl::platform::clipboard_foreign_text())
            return *foreign;
        return juce::SystemClipboard::getTextFromClipboard().toStdString();
    }
    void put(std::string_view text) override
    {
        juce::SystemClipboard::copyTextToClipboard(
            juce::String::fromUTF8(text.data(), static_cast<int>(text.size())));
        // The toolkit's request would otherwise wait in its connection: another client taking the
        // clipboard meanwhile would lose it to our older copy, and the owner noted would be stale.
        if (auto *windows = juce::XWindowSystem::getInstanceWithoutCreating())
            if (::Display *display = windows->getDisplay())
                juce::X11Symbols::getInstance()->xSync(display, False);
        vorl::platform::clipboard_note_own_owner();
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
