// menu_models.cpp: the tests' commands, menu models and popup items.
#include "views/support/menu_models.h"

#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::test {

// Wraps the long constructors of commands and menu models so that tests give only what matters to
// them, and flattens a popup into a list of its items.
t_jcommand *owner_command(const char *name, const char *label, const char *enumeration, long flags)
{
    return jcommand_new(gensym(name), gensym(label), _common_symbols->s_owner, nullptr,
                        enumeration ? gensym(enumeration) : nullptr, nullptr, nullptr, nullptr, flags, 0, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
}

t_jmenu *menu_model(const char *id)
{
    return jmenu_new(gensym(id), gensym(id), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, nullptr);
}

std::vector<juce::PopupMenu::Item> popup_items(const juce::PopupMenu &menu)
{
    std::vector<juce::PopupMenu::Item> found;
    // The iterator stays on the top level by default, so a submenu counts as one item.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        found.push_back(it.getItem());
    return found;
}

}  // namespace vorl::test
