// expr_test_support.cpp: the stand-in table class and the building helper of the expression tests.
#include "objects/expr/expr_test_support.h"

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/expr.h"
#include "vorl/object.h"

namespace vorl::test {

// Fakes a table object that answers two messages: one gives the address of its data pointer, the
// other its size. The constructor puts the object on a symbol's thing, where a lookup by name can
// find it, and the destructor takes it off before it frees anything. build packs a text into one
// symbol atom for expr_new.
struct t_fake {
    object ob;
    std::vector<int64_t> *elements;
    int64_t *data;
};

namespace {

void fake_gettabhandle(t_fake *x, int64_t ***handle) { *handle = &x->data; }
void fake_getsize(t_fake *x, long *size) { *size = static_cast<long>(x->elements->size()); }

vorlclass *fake_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("tabledata", nullptr, nullptr, sizeof(t_fake), nullptr, 0);
        class_addmethod(made, as_method(fake_gettabhandle), "gettabhandle", AT_DIRECT, 0);
        class_addmethod(made, as_method(fake_getsize), "getsize", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

}  // namespace

FakeTable::FakeTable(const char *name, std::vector<int64_t> elements)
    : name_(gensym(name)), object_(static_cast<t_fake *>(object_alloc(fake_class())))
{
    object_->elements = new std::vector<int64_t>(std::move(elements));
    // data() of an empty vector may or may not be null, so an empty table is given null
    // explicitly.
    object_->data = object_->elements->empty() ? nullptr : object_->elements->data();
    name_->thing = object_;
}

FakeTable::~FakeTable()
{
    name_->thing = nullptr;
    delete object_->elements;
    object_free(object_);
}

const std::vector<int64_t> &FakeTable::elements() const { return *object_->elements; }

object *build(const std::string &text, atom *types)
{
    atom a;
    atom_setsym(&a, gensym(text.c_str()));
    // Receives the types when the caller passes no array, and is gone on return.
    atom scratch[9];
    return expr_new(1, &a, types ? types : scratch);
}

}  // namespace vorl::test
