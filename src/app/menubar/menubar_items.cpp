// menubar_items.cpp: reading the "menubar" box's item texts and writing its script of "#X" lines.
#include "app/menubar/menubar_items.h"

#include <cctype>
#include <set>
#include <string_view>

#include "vorl/atomprint.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::app::menubar {

namespace {

symbol *sym(const char *text) { return gensym(text); }

// The text as the atoms it reads as, appended after the leading atoms as one message.
void insert_with_text(binbuf *b, std::vector<atom> atoms, const std::string &text)
{
    binbuf *words = binbuf_new();
    std::string copy = text;
    char *chars = copy.data();
    binbuf_text(words, &chars, static_cast<long>(copy.size()));
    long type_index = 0, value_offset = 0;
    atom a;
    while (binbuf_getatom(words, &type_index, &value_offset, &a) == 0)
        atoms.push_back(a);
    object_free(words);
    binbuf_insert(b, nullptr, static_cast<short>(atoms.size()), atoms.data());
}

atom sym_atom(const char *text)
{
    atom a;
    atom_setsym(&a, sym(text));
    return a;
}

atom long_atom(long n)
{
    atom a;
    atom_setlong(&a, n);
    return a;
}

void write_items(binbuf *b, const char *selector, const std::vector<atom> &head, const Menu &menu)
{
    for (const Item &item : menu.items) {
        if (item.temporary)
            continue;
        std::vector<atom> atoms{sym_atom("#X"), sym_atom(selector)};
        atoms.insert(atoms.end(), head.begin(), head.end());
        atoms.push_back(long_atom(item.number));
        insert_with_text(b, atoms, item_text(item));
    }
}

}  // namespace

Item parse_item(long menu, long number, std::string text)
{
    Item item;
    item.menu = menu;
    item.number = number;
    if (!text.empty() && text.front() == '(') {
        item.enabled = false;
        text.erase(0, 1);
    }
    if (text.size() > 2 && text[text.size() - 2] == '/' && std::isprint(static_cast<unsigned char>(text.back()))) {
        item.shortcut = static_cast<unsigned char>(text.back());
        text.resize(text.size() - 2);
    }
    item.text = text;
    return item;
}

std::string item_text(const Item &item)
{
    std::string text = item.enabled ? item.text : "(" + item.text;
    if (item.shortcut)
        text += "/" + std::string(1, static_cast<char>(item.shortcut));
    return text;
}

std::string joined_text(long ac, atom *av)
{
    long size = 0;
    char *text = nullptr;
    if (ac <= 0 || atom_gettext(ac, av, &size, &text, 0) != 0 || !text)
        return {};
    std::string joined = text;
    sysmem_freeptr(text);
    return joined;
}

std::string script_lines_kept(const std::string &text)
{
    static const std::set<std::string_view> selectors{"about", "apple", "open", "newitem", "saveas", "closeitem",
                                                      "file", "edit", "menutitle", "item", "end"};
    binbuf *typed = binbuf_new();
    std::string copy = text;
    char *chars = copy.data();
    binbuf_text(typed, &chars, static_cast<long>(copy.size()));
    std::string kept;
    std::vector<atom> line;
    auto end_line = [&] {
        if (line.size() >= 2 && atom_gettype(&line[0]) == AT_SYMBOL && atom_getsym(&line[0]) == sym("#X") &&
            atom_gettype(&line[1]) == AT_SYMBOL && selectors.count(atom_getsym(&line[1])->name))
            kept += joined_text(static_cast<long>(line.size()), line.data()) + ";\n";
        line.clear();
    };
    long type_index = 0, value_offset = 0;
    atom a;
    while (binbuf_getatom(typed, &type_index, &value_offset, &a) == 0) {
        if (atom_gettype(&a) == AT_SEMICOLON)
            end_line();
        else
            line.push_back(a);
    }
    end_line();
    object_free(typed);
    return kept;
}

long menu_count_of(long requested)
{
    if (requested < first_custom_menu)
        return 4;
    return requested > most_menus ? most_menus : requested;
}

void write_script(binbuf *b, const Settings &settings, const std::array<Menu, most_menus> &menus, bool for_editor)
{
    if (!for_editor)
        binbuf_vinsert(b, "ssll", sym("#N"), sym("menubar"), settings.menu_count, settings.flags);
    insert_with_text(b, {sym_atom("#X"), sym_atom("about")}, settings.about_text);
    for (const auto &[selector, number] : {std::pair{"open", settings.open_item}, std::pair{"newitem", settings.new_item},
                                           std::pair{"saveas", settings.saveas_item}})
        if (number)
            binbuf_vinsert(b, "ssl", sym("#X"), sym(selector), number);
    if (settings.close_item == -1)
        binbuf_vinsert(b, "ssl", sym("#X"), sym("closeitem"), 0L);
    else if (settings.close_item == 1)
        binbuf_vinsert(b, "ss", sym("#X"), sym("closeitem"));
    write_items(b, "file", {}, menus[1]);
    write_items(b, "edit", {}, menus[2]);
    for (long n = first_custom_menu; n <= settings.menu_count; ++n) {
        const Menu &menu = menus[static_cast<size_t>(n - 1)];
        if (!menu.defined)
            continue;
        insert_with_text(b, {sym_atom("#X"), sym_atom("menutitle"), long_atom(n)}, menu.title ? menu.title->name : "");
        write_items(b, "item", {long_atom(n)}, menu);
    }
    binbuf_vinsert(b, "ss", sym("#X"), sym("end"));
}

}  // namespace vorl::app::menubar
