// shown_chain.h: a shown patcher of a chain of "+ 1" boxes (plain_scene.h) in its window, with the theme
// colours installed as the application installs them: without them every theme colour reads
// transparent, which no theme has.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

#include "graphics/interface/interface_themes.h"
#include "plain_scene.h"
#include "prefs/interface/interface_themes_impl.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::bench {

struct ShownChain {
    explicit ShownChain(int n) : themesBefore(set_themes_interface(&vorl::prefs::themes_interface()))
    {
        const std::string json = chain_json(n);
        patcher = lowload_jpatcher_frombuffer(json.c_str(), static_cast<long>(json.size()));
        object_method(patcher, gensym("vis"));
        juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
        view = reinterpret_cast<_patcherview *>(jpatcher_get_firstview(patcher));
    }
    ~ShownChain()
    {
        object_free(patcher);
        set_themes_interface(themesBefore);
    }
    ShownChain(const ShownChain &) = delete;
    ShownChain &operator=(const ShownChain &) = delete;
    // The view's canvas; null when no view showed.
    juce::Component *canvas() const { return view ? view->patchercomponent->getContentComponent() : nullptr; }
    interface_themes *themesBefore;
    object *patcher = nullptr;
    _patcherview *view = nullptr;
};

}  // namespace vorl::bench
