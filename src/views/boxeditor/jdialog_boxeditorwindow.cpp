// jdialog_boxeditorwindow.cpp: the box editor dialog, a modal text editor opened beside a box shown in a
// patcher view. The dialog calls live with the desktop services, but this one needs the views: the box's
// component to open beside and the editor window itself.
#include <cstring>
#include <memory>

#include "desktop/file_dialogs.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/windows/modal_editor_window.h"
#include "vorl/dialog.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

long jdialog_boxeditorwindow(object *box, object *view, const char *title, const char *text, long flags,
                             char **result)
{
    if (g_vorl_testing_dialogsuppress || !box)
        return -1;
    if (!view)
        view = jpatcher_get_firstview(jbox_get_patcher(reinterpret_cast<t_jbox *>(box)));
    if (!view)
        return -1;
    auto *patcher = static_cast<vorl::views::PatcherComponent *>(object_method(view, gensym("patchercomponent")));
    juce::Component *anchor = patcher ? patcher->boxComponentFromBox(box) : nullptr;
    if (!anchor)
        return -1;
    auto window = std::make_unique<vorl::views::ModalEditorWindow>(
        *anchor, juce::String::fromUTF8(text ? text : ""), juce::String::fromUTF8(title ? title : ""), (flags & 1) != 0);
    window->setVisible(true);
    if (window->runModalLoop() == 0)
        return -1;
    if (result) {
        juce::String edited;
        window->getEditorText(edited);
        const size_t size = edited.getNumBytesAsUTF8() + 1;
        *result = static_cast<char *>(sysmem_newptr(size));
        std::memcpy(*result, edited.toRawUTF8(), size);
    }
    return 0;
}
