// fake_plq_extension.cpp: the graphics tests' fake of the video extension.
#include "graphics/support/fake_plq_extension.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "graphics/surface_test_support.h"
#include "graphics/video/plq_extension.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/registry.h"

namespace vorl::test {

// Stands in for the video extension inside the test program and logs what its movies are asked.
// install_fake_extension() builds the classes once and binds an interface object to "pallox";
// movies are then made by class name, and their inner object answers frame requests from the table
// in this shared state. Matrices answer from their own fields and are found by registered name.
// The state lives as long as the program and nothing here resets it, so frames, calls and the hook
// carry over from one test to the next.
FakeExtension &fake()
{
    static FakeExtension state;
    return state;
}

namespace {


struct FakeInner {
    object ob;
    int64_t forceloadwithengine;
};

struct FakeMovie {
    object ob;
    FakeInner *inner;
};

// Both are null until install_fake_extension() has run; movie_new and make_fake_matrix allocate
// from them.
vorlclass *s_inner_class = nullptr;
vorlclass *s_matrix_class = nullptr;

void *extension_does_nothing() { return nullptr; }
// Looks in the namespace where make_fake_matrix registers, which is how a matrix is found by name.
void *extension_findregistered(symbol *name) { return object_findregistered(gensym("pallox"), name); }
void *extension_plqob_get(FakeMovie *movie) { return movie ? movie->inner : nullptr; }

// Each movie owns one inner object. live_movies goes up here and down in movie_free, so a count
// above 0 means a movie not yet freed.
void *movie_new()
{
    auto *movie = static_cast<FakeMovie *>(object_alloc(class_findbyname(gensym("box"), gensym("plq.movie"))));
    movie->inner = static_cast<FakeInner *>(object_alloc(s_inner_class));
    ++fake().live_movies;
    return movie;
}

void movie_free(FakeMovie *movie)
{
    object_free(movie->inner);
    --fake().live_movies;
}

// Logs the attribute as it stands at the call, then the arguments, with symbols reduced to the
// word "symbol" and numbers in six decimals, so 3 reads "3.000000". The first argument must be the
// path.
vorl_err inner_frame(FakeInner *x, symbol *, long ac, atom *av, atom *rv)
{
    fake().calls.push_back("forceloadwithengine " + std::to_string(x->forceloadwithengine));
    std::string call = "frameasjsurface";
    for (long i = 0; i < ac; ++i)
        call += atom_gettype(av + i) == AT_SYMBOL ? " symbol" : " " + std::to_string(atom_getfloat(av + i));
    fake().calls.push_back(call);
    // Runs after the logging and before the lookup, so a hook that changes the frames decides this
    // answer.
    if (fake().during_frame)
        fake().during_frame();
    // Only the last path component counts: "a/b.mov" is looked up as "b.mov". Without a slash
    // rfind gives npos, and npos + 1 is 0, so the whole name is used.
    const std::string native = atom_getsym(av)->name;
    const auto known = fake().frames.find(native.substr(native.rfind('/') + 1));
    if (known == fake().frames.end())
        return VORL_ERR_GENERIC;
    juce::Image frame = filled(juce::Image::ARGB, 3, 2, known->second);
    atom_setobj(rv, reinterpret_cast<object *>(jgraphics_image_surface_create_from_juce_image(frame)));
    return VORL_ERR_NONE;
}

void *inner_dispose(FakeInner *)
{
    fake().calls.push_back("dispose");
    return nullptr;
}

// Answers the state before the call, so that a caller can put it back afterwards.
void *fake_lock(FakeMatrix *m, long state)
{
    const long previous = m->locked;
    m->locked = state;
    return reinterpret_cast<void *>(previous);
}

void *fake_getinfo(FakeMatrix *m, t_plq_matrix_info *info)
{
    info->type = m->type;
    info->dimcount = 2;
    info->dim[0] = m->columns;
    info->dim[1] = m->rows;
    // Cells are 4 bytes and rows have no padding: 3 columns give a row stride of 12.
    info->dimstride[0] = 4;
    info->dimstride[1] = 4 * m->columns;
    info->planecount = 4;
    return nullptr;
}

// Takes over the two dimensions only, and zeroes the cells. Refilling may move the storage, so a
// pointer from getdata must be fetched again after this call.
void *fake_setinfo(FakeMatrix *m, t_plq_matrix_info *info)
{
    m->columns = info->dim[0];
    m->rows = info->dim[1];
    m->cells->assign(static_cast<size_t>(4 * m->columns * m->rows), 0);
    return nullptr;
}

void *fake_getdata(FakeMatrix *m) { return m->cells->data(); }

void *fake_surface(FakeMatrix *m)
{
    return jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, static_cast<long>(m->columns),
                                          static_cast<long>(m->rows));
}

void fake_matrix_free(FakeMatrix *m) { delete m->cells; }

}  // namespace

void install_fake_extension()
{
    [[maybe_unused]] static const bool installed = [] {
        obex_init();
        qnew_init();  // objects are made by class name through it
        vorlclass *interface = class_new("plqtest_interface", nullptr, nullptr, sizeof(object), nullptr, 0);
        for (const char *name :
             {"exp_plq_object_getmethod", "exp_vorl_plq_method_is_attr", "exp_vorl_plq_method_is_undocumented",
              "exp_vorl_plq_method_is_groupreference", "exp_vorl_plq_obex_attrlist_get", "exp_plq_mop_ioproc_tosym",
              "exp_vorl_plq_classex_get", "exp_vorl_defer_method", "exp_vorl_plq_usurp_method"})
            class_addmethod(interface, as_method(extension_does_nothing), name, AT_DIRECT, 0);
        class_addmethod(interface, as_method(extension_findregistered), "exp_plq_object_findregistered", AT_DIRECT, 0);
        class_addmethod(interface, as_method(extension_plqob_get), "exp_vorl_plq_obex_plqob_get", AT_DIRECT, 0);
        gensym("pallox")->thing = object_alloc(interface);

        s_inner_class = class_new("plqtest_movieinner", nullptr, nullptr, sizeof(FakeInner), nullptr, 0);
        class_addattr(s_inner_class,
                      static_cast<object *>(attr_offset_new("forceloadwithengine", gensym("long"), 0, nullptr, nullptr,
                                                            offsetof(FakeInner, forceloadwithengine))));
        class_addmethod(s_inner_class, as_method(inner_frame), "frameasjsurface", AT_VARARGS_RESULT, 0);
        class_addmethod(s_inner_class, as_method(inner_dispose), "dispose", AT_DIRECT, 0);
        vorlclass *movie = class_new("plq.movie", as_method(movie_new), as_method(movie_free), sizeof(FakeMovie),
                                     nullptr, 0);
        // Registered because movie_new finds the class by name through "box".
        EXPECT_EQ(class_register(gensym("box"), movie), 0);

        s_matrix_class = class_new("plqtest_matrix", nullptr, as_method(fake_matrix_free), sizeof(FakeMatrix), nullptr, 0);
        class_addmethod(s_matrix_class, as_method(fake_lock), "lock", AT_DIRECT, 0);
        class_addmethod(s_matrix_class, as_method(fake_getinfo), "getinfo", AT_DIRECT, 0);
        class_addmethod(s_matrix_class, as_method(fake_setinfo), "setinfo", AT_DIRECT, 0);
        class_addmethod(s_matrix_class, as_method(fake_getdata), "getdata", AT_DIRECT, 0);
        class_addmethod(s_matrix_class, as_method(fake_surface), "get_image_surface", AT_DIRECT, 0);
        return true;
    }();
}


FakeMatrix *make_fake_matrix(const char *name, int64_t columns, int64_t rows)
{
    install_fake_extension();
    auto *m = static_cast<FakeMatrix *>(object_alloc(s_matrix_class));
    m->columns = columns;
    m->rows = rows;
    m->cells = new std::vector<unsigned char>(static_cast<size_t>(4 * columns * rows), 0);
    m->type = gensym("char");
    // Registered last, when the storage and type are filled in, so a lookup does not meet a
    // half-made matrix.
    object_register(gensym("pallox"), gensym(name), &m->ob);
    return m;
}

}  // namespace vorl::test
