// dictview.h: the box "dict.view", which shows a named dictionary as a tree that follows it: one
// component per patcher view, each rebuilt when the dictionary changes, branches opened and closed by
// level or by key path.
#pragma once

#include <map>
#include <memory>

#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/qelem.h"
#include "vorl/systhread.h"

namespace vorl::views {
class DictionaryViewComponent;
}

struct t_dictview {
    t_jbox box;
    // The components by the patcher view that shows them; the box frees them with itself.
    std::map<object *, std::unique_ptr<vorl::views::DictionaryViewComponent>> *views;
    _dictionary *dictionary;  // shown, one reference held; null until one is set
    symbol *name;             // its name; the empty symbol until then
    t_jrgba bgcolor;
    t_jrgba stripecolor;
    t_jrgba textcolor;
    qelem *rebuild;        // rebuilds every component on the main thread
    systhread_mutex lock;  // guards dictionary and name
};

// Registers "dict.view" (alias "dictionaryview") in "box", once.
void dictionaryview_initclass();

namespace vorl::views {

// The name of the dictionary shown, read under the box's lock.
symbol *dictview_name(t_dictview *x);
// The component shown in the view (made for it when none is), or null without a view.
DictionaryViewComponent *dictview_component(t_dictview *x, object *view);

}  // namespace vorl::views
