// shortcuts.cpp: the process-wide shortcut list. A message's atoms become one text, separated by
// blanks, however long the message.
#include "objects/events/shortcuts.h"

#include "vorl/atomprint.h"
#include "vorl/keyfeed.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::objects {

namespace {

std::vector<ShortcutEntry> &entries()
{
    static std::vector<ShortcutEntry> list;
    return list;
}

}  // namespace

const std::vector<ShortcutEntry> &shortcut_entries() { return entries(); }

}  // namespace vorl::objects

void shortcut_addentry(atom *key, long argc, atom *argv)
{
    if (!key)
        return;
    symbol *message = gensym("");
    long size = 0;
    char *text = nullptr;
    if (argc > 0 && argv && atom_gettext(argc, argv, &size, &text, ATOMTEXT_NO_QUOTE) == 0 && text) {
        message = gensym(text);
        sysmem_freeptr(text);
    }
    vorl::objects::entries().push_back({*key, message});
}
