// extension_probe.cpp: the bar extension tests' toolbar entries, patchers of boxes and backgrounds.
#include "extension_probe.h"

#include "desktop/menus/toolbar.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/sysmem.h"

namespace vorl::test {

// Helpers that read or build patcher content as plain C++ values for the tests to compare. They
// share no state. The entry names come back in the order in which jtoolbar_funall hands over the
// items, copied into strings.
std::vector<std::string> toolbar_entries(symbol *toolbar)
{
    std::vector<std::string> names;
    jtoolbar_funall(
        jtoolbar_lookup(toolbar),
        [](t_jtoolbaritem *item, void *out) {
            static_cast<std::vector<std::string> *>(out)->emplace_back(jtoolbaritem_getentryname(item)->name);
        },
        &names);
    return names;
}

// The texts go in unescaped, so one must not hold a quote or a backslash. The second text gets id
// "obj-2", varname "e2" and a top edge of 30.
std::string extension_boxes_json(const std::vector<std::string> &texts)
{
    std::string json = "{\"patcher\": {\"boxes\": [";
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        json += (i ? ", " : "") + std::string("{\"box\": {\"id\": \"obj-") + n +
                "\", \"vorlclass\": \"newobj\", \"varname\": \"e" + n + "\", \"text\": \"" + texts[i] +
                "\", \"numinlets\": 1, \"numoutlets\": 0, \"patching_rect\": [20, " + std::to_string(30 * i) +
                ", 200, 22]}}";
    }
    return json + "]}}";
}

double locked_red(object *patcher)
{
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(patcher, gensym("locked_bgcolor"), &ac, &av);
    const double red = ac >= 4 ? atom_getfloat(av) : -1;
    // The getter allocated the atoms for this call; freeing a copy of red's source is due only
    // after the read.
    sysmem_freeptr(av);
    return red;
}

}  // namespace vorl::test
