// helpover.h: the help overlay ("helpover" in "nobox"): a speech bubble under a box of a
// code-generation patcher that explains one operator: its name as a link, a short description and a
// button that opens the code-generation overview of the user guide. When a help patcher exists for the
// operator it opens instead. Its creator (the code-generation extension) makes it by class name with
// the patcher view, a help-file prefix, the box, the operator name and the description. The bubble is
// drawn by the box class "helpoverui". Main thread only.
#pragma once

#include <string>

#include "vorl/object.h"

struct t_helpover {
    object ob;
    object *patcher;      // the bubble's own patcher
    object *view;         // the popup view that shows it, once made
    object *box;          // the box explained (attached)
    object *ownerview;    // the view the box is seen in
    symbol *operatorname;
    symbol *helpname;     // what the box's object answers to "helpname", or the empty symbol
    symbol *prefix;
    symbol *module;       // "common"
    object *markup;       // the text box in the bubble
    object *button;       // the documentation button (attached)
    const char *text;     // the description, owned by the creator
};

// Registers "helpover" in "nobox" and "helpoverui" in "box" (once).
void helpover_initclass();
// The overlay for the operator of the box, or (answered instead) the help patcher of the operator when
// one is found and loads; null when neither can be made.
object *helpover_new(object *ownerview, symbol *prefix, object *box, symbol *operatorname, const char *text);

namespace vorl::views::reference {

// The help patcher's file name of an operator: the prefix, "-" and the operator in its file-name form
// ("<=" is "lte", "+" is "plus", ...), with ".vorlhelp".
std::string helpover_filename(const char *prefix, const char *operatorname);
// The bubble's text: the operator as a link, and the description, read as markup when it parses as
// such (its text alone), escaped for the markup box.
std::string helpover_text(const char *operatorname, const char *description);
// The bubble's height for the description: the lines it takes at 12 points in 183 pixels (at least 2)
// and one more, in line heights, and 36 pixels.
double helpover_height(const char *description);

}  // namespace vorl::views::reference
