// vorl_object_record.cpp: the global object's quick-record messages, "startglobalrecord" (a new recording,
// closing a running one) and "stopglobalrecord", and the Extras opener the record buttons' caption menu
// reaches from below this layer.
#include "app/core/vorl_object_extras.h"
#include "app/core/vorl_object_messages.h"

#include "kernel/base/method_cast.h"
#include "views/controls/toolbar_quickrecord.h"

namespace {

void vorl_startrecord(t_vorl *) { vorl_startglobalrecord(); }
void vorl_stoprecord(t_vorl *) { vorl_stopglobalrecord(); }
void vorl_extras_fromname(t_vorl *, symbol *name) { extras_fromname(name); }

}  // namespace

void vorl_add_record_messages(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(vorl_startrecord), "startglobalrecord", 0);
    class_addmethod(c, as_method(vorl_stoprecord), "stopglobalrecord", 0);
    // Called by name with the item's name.
    class_addmethod(c, as_method(vorl_extras_fromname), "extras_fromname", AT_DIRECT, 0);
}
