// patcher_file_support.cpp: the subpatcher box and the poly~ stand-in of the patcher dictionary and
// lookup tests, with the placeholder classes registered.
#include "patcher/boxes/jbogus.h"
#include "patcher/boxes/jbox.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "patcher_file_support.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/inlet.h"
#include "vorl/jsonreader.h"
#include "vorl/outlet.h"

namespace vorl::test {

namespace {

// Without a dictionary a plain patcher is made and the box is not used. Otherwise the box travels
// to the constructor inside the dictionary, under a key that is there only during the call.
object *new_patcher_from(_dictionary *d, object *box)
{
    if (!d)
        return object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
    dictionary_appendobject(d, gensym("###box###"), box);
    atom a;
    atom_setobj(&a, d);
    object *made = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &a);
    // The entry must be taken out again without freeing its value: the box lives on, and the
    // dictionary belongs to the caller.
    dictionary_chuckentry(d, gensym("###box###"));
    return made;
}

// The arguments are laid out as make_box_from builds them: the patcher first, then the dictionary
// if there is one. The count is checked before the second atom is read.
_dictionary *box_dictionary(long argc, atom *argv)
{
    return argc >= 2 && atom_gettype(argv + 1) == AT_OBJECT ? static_cast<_dictionary *>(atom_getobj(argv + 1)) : nullptr;
}

// The subpatcher box: one inlet and one outlet of its own; the patcher it embeds is its subpatcher 0.
void *subbox_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<subpatcher_box *>(object_alloc(class_getifloaded(_common_symbols->s_box, gensym("testsubbox"))));
    if (jbox_new(&x->box, 0, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    // This stays null when there is no dictionary or it has no "patcher" key; new_patcher_from
    // then makes an empty patcher, so the box has an inner patcher in either case.
    object *inner = nullptr;
    _dictionary *d = box_dictionary(argc, argv);
    if (d)
        dictionary_getdictionary(d, _common_symbols->s_patcher, &inner);
    x->inner = reinterpret_cast<_jpatcher *>(new_patcher_from(reinterpret_cast<_dictionary *>(inner), &x->box.b_ob));
    // The link is set here too because a patcher made without a dictionary was never told of its
    // box.
    x->inner->box = &x->box;
    // The box is its own object, so the inlet and outlet below are attached to x itself.
    x->box.object = &x->box.b_ob;
    inlet_append(x, x, nullptr, nullptr);
    outlet_new(x, nullptr);
    jbox_ready(&x->box);
    return x;
}

// The embedded patcher goes first, while the box that its box field points to is still whole.
void subbox_free(subpatcher_box *x)
{
    object_free(x->inner);
    jbox_free(&x->box);
}

object *subbox_subpatcher(subpatcher_box *x, long index, void *) { return index == 0 ? &x->inner->p_ob : nullptr; }

// The box and the patcher inside it write into the same dictionary, the box first.
void subbox_appendtodictionary(subpatcher_box *x, _dictionary *d)
{
    jbox_appendtodictionary(&x->box, d);
    jpatcher_appendtodictionary(x->inner, d);
}

// The poly~ stand-in: an object box of its own holding its instance patchers.
void *poly_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<poly_box *>(object_alloc(class_getifloaded(_common_symbols->s_box, gensym("poly~"))));
    // object_alloc runs no C++ constructors, so the vector is constructed in place; for the same
    // reason its destructor is called by hand in poly_free.
    new (&x->instances) std::vector<_jpatcher *>();
    if (jbox_new(&x->box, 0, argc, argv) != 0) {
        x->instances.~vector();
        object_free(x);
        return nullptr;
    }
    long voices = 3;
    // The default of 3 stands unless the dictionary has "voices". A value of 0 or less makes no
    // instances, as the loop below does not run.
    if (_dictionary *d = box_dictionary(argc, argv))
        dictionary_getlong(d, gensym("voices"), &voices);
    for (long i = 0; i < voices; ++i) {
        auto *instance = reinterpret_cast<_jpatcher *>(new_patcher_from(nullptr, nullptr));
        // An instance is tied to its holder by assoc and not by box, which is how it differs from
        // the patcher in a "testsubbox".
        instance->assoc = &x->box.b_ob;
        x->instances.push_back(instance);
    }
    x->box.object = &x->box.b_ob;
    jbox_ready(&x->box);
    return x;
}

void poly_free(poly_box *x)
{
    for (_jpatcher *instance : x->instances) {
        // The link is cleared before the patcher is freed, so that its teardown does not reach
        // back into this object, which is itself being freed.
        instance->assoc = nullptr;
        object_free(instance);
    }
    x->instances.~vector();
    jbox_free(&x->box);
}

// Both ends are checked before the vector is indexed: with three voices, 0 to 2 give patchers,
// while -1 and 3 give null.
object *poly_subpatcher(poly_box *x, long index, void *)
{
    return index >= 0 && index < static_cast<long>(x->instances.size()) ? &x->instances[index]->p_ob : nullptr;
}

object *poly_parentpatcher(poly_box *x) { return x->box.patcher; }

// The class is returned unregistered, so that make_classes can add its methods before registering
// it.
vorlclass *box_class(const char *name, method ctor, method dtor, long size, long class_flags = 0)
{
    vorlclass *c = class_new(name, ctor, dtor, size, nullptr, AT_VARARGS, 0);
    c->flags |= class_flags;
    jbox_initclass(c, 0);
    return c;
}

void make_classes()
{
    vorlclass *sub = box_class("testsubbox", as_method(subbox_new), as_method(subbox_free), sizeof(subpatcher_box));
    class_addmethod(sub, as_method(subbox_subpatcher), "subpatcher", AT_DIRECT, 0);
    class_addmethod(sub, as_method(subbox_appendtodictionary), "appendtodictionary", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, sub);
    vorlclass *poly = box_class("poly~", as_method(poly_new), as_method(poly_free), sizeof(poly_box));
    class_addmethod(poly, as_method(poly_subpatcher), "subpatcher", AT_DIRECT, 0);
    class_addmethod(poly, as_method(poly_parentpatcher), "parentpatcher", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, poly);
}

}  // namespace

void file_classes_up()
{
    static const bool made = [] {
        jsonreader_initclass();
        make_classes();
        jbogus_initclass();
        return true;
    }();
    (void)made;
}

// Text that parses to something other than an object, such as a bare number, gives null just like
// text that does not parse. The reader can be freed before the result is used, because the
// dictionary is handed to the caller.
_dictionary *document(const char *json)
{
    t_jsonreader *reader = jsonreader_new();
    atom result;
    atom_setobj(&result, nullptr);
    const bool parsed = jsonreader_parse(reader, json, &result) == 0 && atom_gettype(&result) == AT_OBJECT;
    object_free(reader);
    return parsed ? static_cast<_dictionary *>(atom_getobj(&result)) : nullptr;
}

void PatcherFileFixture::SetUp()
{
    patcher_up();
    file_classes_up();
    // The counts are taken after the classes are up, so anything made while setting them up is not
    // held against the test.
    patchers_at_start_ = vorl::patcher::patcher_instances();
    boxes_at_start_ = vorl::patcher::box_instances();
}

// Only the kept dictionaries are freed here. Patchers are the test's own to free, and one left
// alive makes the count checks below fail.
void PatcherFileFixture::TearDown()
{
    for (_dictionary *d : dictionaries_)
        object_free(d);
    dictionaries_.clear();
    EXPECT_EQ(vorl::patcher::patcher_instances(), patchers_at_start_) << "jpatcher_instances is back";
    EXPECT_EQ(vorl::patcher::box_instances(), boxes_at_start_) << "jbox_instances is back";
}

_dictionary *PatcherFileFixture::keep(_dictionary *d)
{
    dictionaries_.push_back(d);
    return d;
}

// A failed parse is reported with its text but does not stop the function. The patcher returned is
// not kept by the fixture: the test must free it before TearDown compares the counts.
_jpatcher *PatcherFileFixture::loaded(const char *json)
{
    _dictionary *d = keep(document(json));
    EXPECT_NE(d, nullptr) << json;
    atom a;
    atom_setobj(&a, d);
    return make_patcher({a});
}

}  // namespace vorl::test
