// class_flags.cpp: reading and setting the class flags that other layers ask about by name: box
// classes, user-interface classes and classes that take multi-touch events.
#include "vorl/class.h"

namespace {

long has_flag(const vorlclass *c, uint64_t flag) { return c && (c->flags & flag) ? 1 : 0; }

void add_flag(vorlclass *c, uint64_t flag)
{
    if (c)
        c->flags |= flag;
}

}  // namespace

long class_is_box(vorlclass *c) { return has_flag(c, CLASS_FLAG_BOX); }

long class_is_ui(vorlclass *c) { return has_flag(c, CLASS_FLAG_UI); }

void class_set_ui(vorlclass *c) { add_flag(c, CLASS_FLAG_UI); }

long class_is_multitouch(vorlclass *c) { return has_flag(c, CLASS_FLAG_MULTITOUCH); }

void class_set_multitouch(vorlclass *c) { add_flag(c, CLASS_FLAG_MULTITOUCH); }
