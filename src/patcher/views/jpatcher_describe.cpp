// jpatcher_describe.cpp: the short texts that name a patcher: its description by the box holding
// it, the display name taken from its file name or title, and its window title.
#include "patcher/views/jpatcher_describe.h"

#include <string>

#include "patcher/boxes/jbox_textfield.h"
#include "patcher/model/jpatcher.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/fileformat.h"
#include "vorl/symbol.h"

namespace {

constexpr long kDescriptionSize = 512;

bool has_text(symbol *s) { return s && s->name[0]; }

std::string description(_jpatcher *p)
{
    t_jbox *box = p->box;
    if (!box)
        return {};
    symbol *box_class = object_classname(box);
    // Any box class but the plain object box names itself. With no file name the text is the class
    // name and a trailing space.
    if (box_class != _common_symbols->s_newobj)
        return std::string(box_class->name) + " " + (has_text(p->filename) ? p->filename->name : "");
    if (has_text(p->filename))
        return std::string("abstraction ") + p->filename->name;
    // For "p mixer 2" the first space is at 1, so the text from 2 on gives "subpatcher mixer 2". A
    // bare "p" has no space and gives "subpatcher " with nothing after it.
    const std::string text = vorl::patcher::box_text(box);
    const size_t space = text.find(' ');
    return "subpatcher " + (space == std::string::npos ? std::string() : text.substr(space + 1));
}

}  // namespace

void jpatcher_getdescription(_jpatcher *p, char *text, long size)
{
    if (!text || size < 1)
        return;
    char buffer[kDescriptionSize];
    // The temporary string lives until the end of this statement, so it is copied before it goes.
    // The text is cut to 511 bytes here and to the caller's size next.
    strncpy_zero(buffer, p ? description(p).c_str() : "", kDescriptionSize);
    strncpy_zero(text, buffer, size);
}

void jpatcher_namestring(_jpatcher *p, char *text)
{
    if (!text)
        return;
    if (p && has_text(p->filename)) {
        static const uint32_t patcher_types[] = {0x4A534F4E /* JSON */, 0x76726C62 /* vrlb */, FILETYPE_TEXT};
        // The suffix is stripped from the copy, since the symbol's own text is shared by all its
        // users.
        strncpy_zero(text, p->filename->name, JPATCHER_NAMESTRING_SIZE);
        fileformat_stripsuffix(text, patcher_types, 3);
    } else {
        strncpy_zero(text, p && has_text(p->title) ? p->title->name : "patcher", JPATCHER_NAMESTRING_SIZE);
    }
}

symbol *jpatcher_get_windowtitle(_jpatcher *p, long *explicit_title)
{
    // Cleared first, so that each return below leaves it defined and only a real title sets it to
    // 1.
    if (explicit_title)
        *explicit_title = 0;
    if (!p)
        return _common_symbols->s_empty;
    if (has_text(p->title)) {
        if (explicit_title)
            *explicit_title = 1;
        return p->title;
    }
    return has_text(p->name) ? p->name : _common_symbols->s_empty;
}
