// interface_clue.cpp: the views' own answers for the clue bar (there is none: nothing is found, shown
// or cleared), the table in use and its stubs.
#include "views/glue/interface_clue.h"

#include "kernel/interface/installed_table.h"

namespace {

vorl::installed_table<interface_clue> s_table;

}  // namespace

void interface_clue::getmessage(symbol *, symbol *, char **, char **) {}

void interface_clue::writemessage(symbol *, symbol *) {}

void interface_clue::writetext(long, long, const char *, const char *) {}

void interface_clue::clear_bar(object *, long) {}

interface_clue *set_clue_interface(interface_clue *table) { return s_table.set(table); }

void interface_clue_getmessage(symbol *category, symbol *topic, char **headline, char **text)
{
    s_table.get()->getmessage(category, topic, headline, text);
}

void interface_clue_writemessage(symbol *category, symbol *topic) { s_table.get()->writemessage(category, topic); }

void interface_clue_writetext(long kind, long value, const char *headline, const char *text)
{
    s_table.get()->writetext(kind, value, headline, text);
}

void interface_clue_clear(object *x, long flag) { s_table.get()->clear_bar(x, flag); }
