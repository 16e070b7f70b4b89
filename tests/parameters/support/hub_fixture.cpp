// hub_fixture.cpp: the hub tests' fixture.
#include "hub_fixture.h"

#include "ptest.h"
#include "parameters/object/object_parameter.h"
#include "patcher/model/jpatcher.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/symbol.h"

namespace vorl::test {

// The class is registered and the hub table installed before the base set-up, so both are in place
// for any patcher loaded later. The earlier table is kept for TearDown.
void HubFixture::SetUp()
{
    ptest_class();
    previous_ = set_parameters_interface(hub_table());
    SaveFixture::SetUp();
}

void HubFixture::TearDown()
{
    // Patchers go while the hub table is still installed, because freeing their boxes may call
    // through it. The earlier table comes back last, the reverse of SetUp.
    for (object *p : patchers_)
        object_free(p);
    patchers_.clear();
    SaveFixture::TearDown();
    set_parameters_interface(previous_);
}

// Splices its arguments into the JSON unescaped, so a quote or backslash in a name breaks the
// text. The type 0 entry is added only when properties do not mention "parameter_type": with
// ,"parameter_type":1 the box carries that one entry, and with an empty string it carries type 0.
std::string HubFixture::param_box(const char *id, const char *longname, const std::string &properties)
{
    return std::string(R"({"box":{"id":")") + id + R"(","vorlclass":"newobj","text":"ptest",)" +
           R"("patching_rect":[0,0,40,20],"saved_object_attributes":{"parameter_enable":1},)" +
           R"("saved_attribute_attributes":{"valueof":{"parameter_longname":")" + longname + "\"" +
           (properties.find("\"parameter_type\"") == std::string::npos ? R"(,"parameter_type":0)" : "") +
           properties + "}}}}";
}

std::string HubFixture::plain_box(const char *id)
{
    return std::string(R"({"box":{"id":")") + id + R"(","vorlclass":"newobj","text":"ptest",)" +
           R"("patching_rect":[0,0,40,20]}})";
}

// Several boxes are passed as one string joined by commas. A failed load returns null and is not
// put on the list to free.
object *HubFixture::patcher_of(const std::string &boxes)
{
    const std::string text = R"({"patcher":{"boxes":[)" + boxes + "]}}";
    object *p = lowload_jpatcher_frombuffer(text.c_str(), static_cast<long>(text.size()));
    if (p)
        patchers_.push_back(p);
    return p;
}

void HubFixture::free_patcher(object *patcher)
{
    // Taken off the list first, or TearDown would free the patcher a second time.
    std::erase(patchers_, patcher);
    object_free(patcher);
}

object *HubFixture::object_of(object *patcher, const char *id)
{
    t_jbox *b = jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(patcher), gensym(id));
    return b ? jbox_getobject(b) : nullptr;
}

_param_object *HubFixture::record(object *patcher, const char *id)
{
    object *x = object_of(patcher, id);
    return x ? vorl::parameters::record_of(x) : nullptr;
}

_param_hub *HubFixture::hub_of(object *patcher)
{
    return reinterpret_cast<_param_hub *>(parameter_get_hub_for_patcher(patcher, 0));
}

void HubFixture::name_parameter(object *patcher, const char *id, const char *longname)
{
    object *x = object_of(patcher, id);
    object_attr_setlong(x, gensym("parameter_enable"), 1);
    object_attr_setlong(x, gensym("_parameter_type"), 0);
    object_attr_setsym(x, gensym("_parameter_longname"), gensym(longname));
}

// hashtab_lookup answers 0 when the name is found. A patcher without a hub and an unregistered
// name both give null.
_param_object *HubFixture::registered(object *patcher, const char *longname)
{
    _param_hub *hub = hub_of(patcher);
    object *found = nullptr;
    return hub && hashtab_lookup(param_hub_registry(hub), gensym(longname), &found) == 0
               ? reinterpret_cast<_param_object *>(found)
               : nullptr;
}

// Reads the box's object as a PTest, so the id must belong to a class built on that struct.
// Holding 1 2 3 gives 3. A missing object and an empty value both give 0, so a test expecting 0
// cannot tell those cases apart.
double HubFixture::held(object *patcher, const char *id)
{
    auto *x = reinterpret_cast<PTest *>(object_of(patcher, id));
    return x && x->held_count > 0 ? atom_getfloat(&x->held[x->held_count - 1]) : 0;
}

}  // namespace vorl::test
