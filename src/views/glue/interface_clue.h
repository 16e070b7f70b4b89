// interface_clue.h: what the patcher views ask of the clue bar, which the help subsystem above them
// keeps: looking a clue message of a category and topic up, showing it or a headline and text of its
// own, and clearing the bar. With nothing above the views there is no clue bar: nothing is shown and
// no message is found.
#pragma once

#include "vorl/base.h"

class interface_clue {
public:
    virtual ~interface_clue() = default;
    // Looks the message up in the clue dictionary: its headline and text (the dictionary's), left
    // alone when there is none.
    virtual void getmessage(symbol *category, symbol *topic, char **headline, char **text);
    // Looks the message up in the clue dictionary and shows its headline and text.
    virtual void writemessage(symbol *category, symbol *topic);
    // Shows a headline and text; the kind sets the bar's look (negative: the last one), the value is
    // passed on.
    virtual void writetext(long kind, long value, const char *headline, const char *text);
    // Clears the active patcher window's clue text; the object and flag are passed on.
    virtual void clear_bar(object *x, long flag);
};

// Installs the table; null puts the views' own answers back. Answers the table it replaces, null for the
// views' own.
interface_clue *set_clue_interface(interface_clue *table);

void interface_clue_getmessage(symbol *category, symbol *topic, char **headline, char **text);
void interface_clue_writemessage(symbol *category, symbol *topic);
void interface_clue_writetext(long kind, long value, const char *headline, const char *text);
void interface_clue_clear(object *x, long flag);
