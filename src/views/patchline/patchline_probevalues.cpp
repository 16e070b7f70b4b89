// patchline_probevalues.cpp: the text an event probe shows for a cord's last message: its selector
// unless it is a number or a list, then its atoms with floats of at most two decimals.
#include <array>

#include "desktop/string_tr.h"
#include "kernel/base/method_call.h"
#include "views/patchline/patchlinecomponent.h"
#include "vorl/atomprint.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

juce::String PatchlineComponent::getProbeValues(PatchlineComponent *component)
{
    static symbol *const getdata = gensym("eventprobe_getdata");
    constexpr long kShown = 10;
    // The selector goes in front of the atoms when it is shown.
    std::array<atom, kShown + 1> message{};
    symbol *selector = nullptr;
    long count = kShown;
    atom *atoms = message.data() + 1;
    const auto cut = reinterpret_cast<intptr_t>(
        vorl::call_method(component->getObject(), getdata, &selector, &count, &atoms));
    if (!selector)
        return String_tr("no data");
    const bool bare = selector == _common_symbols->s_int || selector == _common_symbols->s_float ||
                      selector == _common_symbols->s_list;
    atom *first = atoms;
    if (!bare) {
        atom_setsym(--first, selector);
        ++count;
    }
    juce::String text;
    char *written = nullptr;
    long size = 0;
    if (count > 0 && atom_gettext(count, first, &size, &written, ATOMTEXT_PRECISION_2) == 0 && written) {
        text = juce::String::fromUTF8(written);
        sysmem_freeptr(written);
    }
    if (cut)
        text << " ...";
    return text;
}

}  // namespace vorl::views
