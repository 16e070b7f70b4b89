// circular_menu.h: a box's action menu, popped up from its circle button. It is built from the menu
// model "modifymenu" ("modifymenu_locked" in a locked view), whose items are commands of the patcher
// view: a plain command shows as one item with its enabled state, check mark and possibly a text its
// enabler gives; an enumerating command lists its own items for the box (with submenus, headers,
// shortcuts and pictures); a command may also fill the popup itself. The chosen item runs its command
// with the item's index, text and the box; the highlighted enumerated item is reported to the view
// ("enumitemtrack") so that the object can preview it.
//
// The enumeration message of an enumerating command is sent to the view as
//   (symbol *message, object *box, long *count, symbol ***names, t_jsurface ***images,
//    symbol ***shortcuts, symbol ***headers, long *keep)
// where names holds count entries: "-" for a separator, "##pushsubmenu##" and "##popsubmenu##" around
// the items of a submenu (headers holds one text per submenu opened, in order), otherwise an item's
// text, with a leading "(" for a disabled item or "!" for a checked one. images and shortcuts, when
// given, hold count entries (null for none). Unless keep is set, the names, images and shortcuts
// arrays (memory blocks) and the pictures are freed after use; the headers array always passes to the
// menu, which frees it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <unordered_map>

#include "vorl/hashtab.h"
#include "vorl/jgraphics.h"
#include "vorl/jpopupmenu.h"
#include "vorl/menu.h"
#include "vorl/object.h"

namespace vorl::views {

class BoxComponent;

class PostCircularMenu {
public:
    // The bit of an item id that marks an enumerated item, whose low 16 bits are its index.
    static constexpr int kEnumeratedItem = 0x40000000;
    // The command flag of a command that fills the popup itself: it is sent its enumeration message
    // with the box, the base id of its items and the popup.
    static constexpr long kCommandFillsPopup = 0x20;
    // The first id given to model items that enumerate without an id of their own.
    static constexpr long kFirstGivenItemId = 100;

    // Makes, shows and deletes the box's menu centred on the screen point. In an unlocked view the
    // text edit ends first and the box alone is selected.
    static void show(object *box, object *view, t_pt point);

    PostCircularMenu(object *box, object *view, t_pt point, bool locked);
    // Puts the view's "menu" entry back as it was.
    ~PostCircularMenu();
    PostCircularMenu(const PostCircularMenu &) = delete;
    PostCircularMenu &operator=(const PostCircularMenu &) = delete;

    // Builds the popup from the menu model; none when the model is missing or gives no item.
    void makePopup();
    // Shows the popup, waits for the choice and runs it.
    void popup();

    // The popup system's hover callback while this menu is shown.
    static void itemCallback(void *menu, const char *text, int id, int enabled, int ticked, int separator);
    // Runs the chosen item: finds the model item from the id's upper bits and sends its command.
    static void popupAction(t_jmenu *model, object *box, t_jpopupmenu *popup, int result, _hashtab *submenuNames,
                            object *view, bool locked);
    // The text of the item with that id, searched depth first (getSubmenuItemText: only inside the
    // submenus), copied into a new memory block the caller frees; false when no item has the id.
    static bool getItemText(int id, const juce::PopupMenu &menu, char **out);
    static bool getSubmenuItemText(int id, const juce::PopupMenu &menu, char **out);
    // Sends the command (to the global object "vorl" when that is its target, else to the view) with
    // the item's index, its text (the block is freed), the box and the command's header texts.
    static void sendPopupResultMesssage(object *box, object *view, int result, _hashtab *submenuNames, char *text,
                                        t_jcommand *command);

    // The circle with its arrow, at (inset, inset) with that diameter, darker while hovered or pressed.
    static void paintLogoCircle(juce::Graphics &g, int inset, int diameter, bool hovered, bool pressed);
    // Whether the mouse lies over the circle-button area at the left edge of the box view.
    static bool isPointOverButton(BoxComponent *box, const juce::MouseEvent &e);

    t_jmenu *getMenuModel() const { return menuModel; }
    t_jpopupmenu *getPopup() const { return popupMenu; }
    _hashtab *getSubmenuNames() const { return submenuNames; }

private:
    void doItemCallback(const char *text, int id, int enabled, int ticked);
    // Tells the view that the tracked item is no longer highlighted, and forgets it.
    void endTracking();
    // A plain command's item (or header); whether an item was added.
    bool addCommandItem(t_jmenuitem *item, t_jcommand *command);
    // An enumerating command's items; whether any was added to the popup.
    bool addEnumeratedItems(t_jmenuitem *item, t_jcommand *command);
    long itemIdOf(t_jmenuitem *item);

    double x, y;
    object *box, *view;
    t_jmenu *menuModel = nullptr;
    t_jpopupmenu *popupMenu = nullptr;
    t_jcommand *trackedCommand = nullptr;
    int trackedItem = 0;
    _hashtab *submenuNames = nullptr;
    std::unordered_map<int, t_jcommand *> itemTable;
    bool locked;
    long nextGivenItemId = kFirstGivenItemId;
    // The view's "menu" entry before the menu named the box.
    struct ObexRestorer {
        object *owner = nullptr;
        object *previous = nullptr;
        bool hadPrevious = false;
        bool armed = false;
    } restorer;
};

}  // namespace vorl::views
