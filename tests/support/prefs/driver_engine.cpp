// driver_engine.cpp: the stand-in audio engine of the audio preferences' tests, with its driver's options.
#include "support/prefs/driver_engine.h"

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Puts an object that answers "optioncount" and "optionname" behind the symbol "dsp". Both methods
// read the list of names that the holder's constructor allocates and its destructor deletes. The
// object header comes first, so that a pointer to it can be cast back to the whole struct.
struct driver_engine {
    object ob;
    std::vector<std::string> *options;
};

void engine_optioncount(driver_engine *x, long *count)
{
    if (count)
        *count = static_cast<long>(x->options->size());
}

void engine_optionname(driver_engine *x, long index, symbol **name)
{
    // An index outside the list, such as 2 with two options, gives the empty symbol.
    if (name)
        *name = index >= 0 && index < static_cast<long>(x->options->size()) ? gensym((*x->options)[index].c_str())
                                                                             : gensym("");
}

vorlclass *engine_class()
{
    // The static makes and registers the class once per process, however many holders follow.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("prefs_driver_engine", nullptr, nullptr, sizeof(driver_engine), nullptr, 0);
        class_addmethod(made, as_method(engine_optioncount), "optioncount", AT_DIRECT, 0);
        class_addmethod(made, as_method(engine_optionname), "optionname", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

}  // namespace

DriverEngine::DriverEngine(std::vector<std::string> options)
{
    auto *x = static_cast<driver_engine *>(object_alloc(engine_class()));
    // object_alloc runs no C++ constructor, so the struct holds a pointer to a vector made here.
    x->options = new std::vector<std::string>(std::move(options));
    engine_ = &x->ob;
    gensym("dsp")->thing = engine_;
}

DriverEngine::~DriverEngine()
{
    // The name is unbound first, so that no lookup through "dsp" finds an object being freed.
    gensym("dsp")->thing = nullptr;
    auto *x = reinterpret_cast<driver_engine *>(engine_);
    // The class was made without a free function, so the list is deleted here, while x is still
    // valid.
    delete x->options;
    object_free(engine_);
}

}  // namespace vorl::test
