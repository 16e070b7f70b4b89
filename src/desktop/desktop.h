// desktop.h: the desktop services the application's layers reach through plain calls: alerts and text
// dialogs, file dialogs, native menus, the order of windows and the clipboard's change number. They run
// on the main thread, modally where they show a window. A view here is the toolkit component the views
// layer shows it in; a window is named by its content component.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vorl/base.h"
#include "vorl/fileformat.h"
#include "vorl/jgraphics.h"
#include "vorl/linklist.h"

namespace juce {
class ColourSelector;
class Component;
class ListBox;
class PopupMenu;
}  // namespace juce

extern "C" {

// The clipboard's change number (our own count of the texts put).
long cocoa_utils_pasteboardchangenumber(void);

// A three-button alert: 1 for the first button, 3 for the second, and for any other ending 2 when a
// third title was given, else 3; 0 when there is no message. Titles after the first may be null.
long wind_advise_impl(void *view, const char *message, const char *informative, const char *first,
                      const char *second, const char *third, long enable_first, long enable_second,
                      long enable_third);
// A modal dialog asking for a line of text, a password or a yes or no (flags as in
// desktop/dialogs.h): 1 confirmed, 0 cancelled, 2 answered No. A confirmed field's text goes
// to *text_out (a password as the caller's own block); the check box's state to *checkbox_state.
long cocoa_utils_textdialog(const char *message, const char *text, const char *checkbox_title, long flags,
                            char **text_out, char *checkbox_state);

// File dialogs; see the files layer's filedialog.h for the choices they offer and the answers.
long cocoa_utils_savedialog_filetypelist(void *view, char *name_out, short *path_out,
                                         filetypelist_entry *entry_out, const filetypelist *list,
                                         short default_path, const char *default_name);
long cocoa_utils_openfiledialog(const char *prompt, short default_path, char *name_out, short *path_out,
                                uint32_t *type_inout, const uint32_t *types, long count, long folder_flag);
long cocoa_utils_openfiledialog_filetypelist(const char *prompt, short default_path, char *name_out,
                                             short *path_out, filetypelist_entry *entry_out,
                                             const filetypelist *list, long folder_flag);
long cocoa_utils_openmultiplefiledialog(const char *prompt, short default_path, _linklist **list_out,
                                        void *reserved, const uint32_t *types, long count, long flags);

// Menus: a copy of a toolkit popup menu as the menu shown (owned by the caller), and showing it as a
// context menu at the mouse in the view: the chosen item's command, 0 when none.
juce::PopupMenu *cocoa_utils_convert_juce_to_nsmenu(const juce::PopupMenu *popup);
void cocoa_utils_popup(juce::PopupMenu *menu, void *view, long *chosen_out);

// The font panel: shown (non-zero) or hidden, whether it is visible, and the font it shows as selected
// (an unknown family becomes "Lucida Grande"); while fixed-width fonts only are wanted, a proportional
// font chosen in the panel is refused and the selected one kept.
void cocoa_utils_fontpanel_show(long flag);
long cocoa_utils_fontpanel_isvisible(void);
void cocoa_utils_fontpanel_setselection(const char *name, const t_jrgba *colour, long fixed_width_only,
                                        long multiple, double size);
// The colour panel: made once, its changes sent as "colorchanged" (a pointer to red, green, blue and
// alpha) to the receiver, which hears "panelclosing" when it closes; shown with a colour, with or
// without alpha; its colour set without a change message. Nothing happens before the first init.
void cocoa_utils_colorpanel_init(object *receiver);
void cocoa_utils_colorpanel_show(const t_jrgba *colour, long show_alpha);
void cocoa_utils_colorpanel_setcolor(const t_jrgba *colour);

// The order of the application's windows, front to back, each named by its content component: the
// window after and before the view's (the one before the front window is the back-most), the front
// and back-most; null when there is none.
void *cocoa_utils_nextwindow(void *view);
void *cocoa_utils_prevwindow(void *view);
void *cocoa_utils_topwindow(void);
void *cocoa_utils_bottomwindow(void);
// Brings the application's shown windows in front of every other window on the display, keeping their
// order among themselves; the front-most becomes the active one. Hidden and minimised windows stay so.
void cocoa_utils_bringalltofront(void);
// Zooms the view's window (maximised or back); minimises every window.
void cocoa_utils_zoom(void *view);
void cocoa_utils_miniaturizeall(void);
// Hides and shows the mouse cursor; hides are counted, each needs its show.
void cocoa_utils_hidecursor(void);
void cocoa_utils_showcursor(void);
}

namespace vorl::graphics {

// The component a view is shown in (null for none).
juce::Component *view_component(void *view);

// Runs the open dialog with the pattern text and flags (0x1 files, 0x2 folders, 0x4 several items):
// the native paths chosen, none when cancelled.
std::vector<std::string> cocoa_utils_do_openfiledialog_withpatterns(const char *prompt, short default_path,
                                                                    const char *patterns, long flags);
// A family and size chosen in the font panel, published as the global object's attributes.
void fontpanel_choose(const char *family, double size);
// The panels' windows and their parts, while they exist (null before); and the end of both panels.
juce::Component *fontpanel_window();
juce::ListBox *fontpanel_list();
juce::Component *colorpanel_window();
juce::ColourSelector *colorpanel_selector();
void panels_shutdown();

// Splits the first path chosen into the outputs and, when asked, the list entry it matches: 0, or 1
// with nothing chosen (the outputs untouched).
long cocoa_utils_openfiledialog_impl(const std::vector<std::string> &chosen, char *name_out, short *path_out,
                                     filetypelist_entry *entry_out, const filetypelist *list);

}  // namespace vorl::graphics
