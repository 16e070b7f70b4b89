// jpatcher_class.cpp: the class "jpatcher": its registration (attributes, then the messages, marked
// undocumented) and the classes made with it.
#include "patcher/jpatcher_class.h"

#include <atomic>
#include <cstddef>
#include <string>

#include "patcher/boxes/jpatcher_boxnotify.h"
#include "patcher/boxes/jpatcher_classfactory.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/document/jpatcher_collect.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/editing/jbox_transforms.h"
#include "patcher/editing/jpatcher_editor.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatchline_messages.h"
#include "patcher/editing/jpatchercontroller_edits.h"
#include "patcher/jpatcher_messages.h"
#include "kernel/base/method_cast.h"
#include "patcher/jpatcher_notified.h"
#include "patcher/lifecycle/jpatcher_bangs.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_globalnames.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/scripting/jpatcher_newinstance.h"
#include "patcher/scripting/jpatcher_script.h"
#include "patcher/services/jpatcher_services.h"
#include "patcher/views/jpatcher_errors.h"
#include "patcher/views/jpatcher_inspector.h"
#include "patcher/views/jpatcher_views.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

// Stays null until jpatcher_initclass has stored the result of make_class, and remains null if
// class_new failed, so patcher_class() can return null.
vorlclass *g_patcher_class = nullptr;

// The controller's edit families of the editing code join its class whenever that class is made, the
// patcher its dirty state read from the editing history, and the object box its standard transforms.
const bool g_editing_hooked = [] {
    // The hooks are keyed by class name and set up during static initialization, so they do not
    // need the class to exist yet. The constant is there only to make the lambda run.
    register_class_registration_hook("jpatcher", jpatcher_register_editor);
    register_class_registration_hook("jpatchercontroller", jpatchercontroller_addedits);
    register_class_registration_hook("newobj", jnewobj_addstandardtransforms);
    return true;
}();

vorlclass *make_class()
{
    vorlclass *c = class_new("jpatcher", vorl::as_method(jpatcher_new), vorl::as_method(jpatcher_free),
                             sizeof(_jpatcher), nullptr, AT_VARARGS, 0);
    // A failed class_new ends the setup here, before the quit task is installed and before the
    // companion classes below are made.
    if (!c)
        return nullptr;
    c->flags |= CLASS_FLAG_BY_REFERENCE;
    class_obexoffset_set(c, offsetof(_jpatcher, obex));
    // Attributes are added before the sticky mark is set, which keeps "undocumented" off them.
    jpatcher_addattributes(c);
    // The lambda gives jpatcher_quittask the pointer-in, pointer-out shape of a task; its argument
    // is ignored.
    quittask_install(
        [](void *) -> void * {
            jpatcher_quittask();
            return nullptr;
        },
        nullptr);
    // Every message from here on, and those the registration hooks add, is marked undocumented.
    class_sticky(c, _common_symbols->s_sticky_method, gensym("undocumented"),
                 static_cast<object *>(attribute_new_long("undocumented", _common_symbols->s_long, 0, 1)));
    jpatcher_embedding_addmethods(c);
    jpatcher_messages_addmethods(c);
    jpatcher_script_addmethods(c);
    jpatcher_bangs_addmethods(c);
    jpatcher_save_addmethods(c);
    jpatcher_walks_addmethods(c);
    jpatchline_messages_addmethods(c);
    jbox_messages_addmethods(c);
    jpatcher_boxgroups_addmethods(c);
    jpatcher_errors_addmethods(c);
    jpatcher_views_addmethods(c);
    jpatcher_notify_addmethods(c);
    jpatcher_inspector_addmethods(c);
    jpatcher_services_addmethods(c);
    jpatcher_registerinternals(c);
    // Must stay between class_sticky and class_sticky_clear: the hooks add their messages here,
    // and running them after the clear would leave those messages unmarked.
    run_class_registration(c);
    // Ends the mark before the class is registered.
    class_sticky_clear(c, _common_symbols->s_sticky_method, nullptr);
    class_register(_common_symbols->s_nobox, c);
    // The companion setup runs while g_patcher_class is still null, since it is assigned only
    // after make_class returns; code called from here cannot get the class through
    // patcher_class().
    jpatcher_classfactory_initclass();
    collector_initclass();
    jpatchline_initclass();
    jboxgroup_initclass();
    patcherutils_init();
    vorl::patcher::make_varname_notifier();
    return c;
}

}  // namespace

namespace vorl::patcher {

vorlclass *patcher_class() { return g_patcher_class; }

}  // namespace vorl::patcher

void jpatcher_initclass()
{
    // The function-local static runs make_class once, even with concurrent first calls. Later
    // calls store the same pointer again, and a null result is kept too, so a failure is not
    // retried.
    static vorlclass *const made = make_class();
    g_patcher_class = made;
}
