// menubar_items.h: the records of the "menubar" box: its menus and their items as its script defines
// them, the reading of an item's text ("(" for a disabled item, "/" and a character for its shortcut)
// and the script the box saves and shows for editing.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "vorl/atom.h"
#include "vorl/binbuf.h"
#include "vorl/menu.h"
#include "vorl/outlet.h"

namespace vorl::app::menubar {

inline constexpr long most_menus = 64;
inline constexpr long first_custom_menu = 5;

struct Item {
    long menu = 0;    // the menu's number minus 1
    long number = 0;  // what the outlet reports
    std::string text;
    long shortcut = 0;  // a character, 0 for none
    bool enabled = true;
    bool temporary = false;  // added by "append", not saved
    bool fresh = false;      // a temporary item added while the bar was down, to be built once
};

// An item's text as it is typed: "(" first makes it disabled, "/" and a printable character last
// make that character its shortcut (when the text is longer than two characters).
Item parse_item(long menu, long number, std::string text);
// The text written back: "(" before a disabled item's text, "/" and the shortcut after it.
std::string item_text(const Item &item);
// Text atoms joined by spaces.
std::string joined_text(long ac, atom *av);

struct Menu {
    bool takes_items = false;
    std::deque<Item> items;  // the bar's table points into it: appending moves no item
    symbol *name = nullptr;
    bool defined = false;
    outlet *out = nullptr;
    std::vector<t_jcommand *> commands;
    symbol *menu_id = nullptr;
    symbol *title = nullptr;
    t_jmenu *menu = nullptr;  // the menus from 5 on, made by "menutitle"
};

// What the script holds besides the menus' items.
struct Settings {
    std::string about_text = "About Vorl";
    long open_item = 0;
    long new_item = 0;
    long saveas_item = 0;
    long close_item = 1;
    long menu_count = 4;
    long flags = 0;
};

// The menu count the first argument gives: below 5, 4; above 64, 64.
long menu_count_of(long requested);

// The lines of an edited script that are the box's own: "#X" lines whose selector belongs to the
// script, each ended by ";". Every other line is dropped, so that an edited script sends nothing to any
// other receiver.
std::string script_lines_kept(const std::string &text);

// Appends the script: "#N menubar count flags" (unless for the text window), the settings, the File
// and Edit items, each defined menu with its items, "#X end"; temporary items are left out.
void write_script(binbuf *b, const Settings &settings, const std::array<Menu, most_menus> &menus, bool for_editor);

}  // namespace vorl::app::menubar
