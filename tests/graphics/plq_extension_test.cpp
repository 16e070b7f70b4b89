// plq_extension_test.cpp: the video extension's interface, driven against a fake extension that the
// test registers once for the program: an interface object bound to "pallox" with the eleven
// functions, a "plq.movie" class whose inner object gives frames of the files it knows, and matrices
// registered in the "pallox" namespace. Each test starts with the fake knowing no files.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "graphics/plq_extension.h"
#include "kernel/core/init.h"
#include "support/kernel/core_double.h"
#include "kernel/base/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "surface_test_support.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/registry.h"

namespace vorl::test {
namespace {

// What the fake extension knows and what it was asked.
struct FakeExtension {
    std::map<std::string, juce::Colour> frames;  // by file name (the last component): a 3 × 2 frame
    std::vector<std::string> calls;
    int live_movies = 0;
    std::function<void()> during_frame;
};

FakeExtension &fake()
{
    static FakeExtension state;
    return state;
}

struct FakeInner {
    object ob;
    int64_t forceloadwithengine;
};

struct FakeMovie {
    object ob;
    FakeInner *inner;
};

struct FakeMatrix {
    object ob;
    long locked;
    int64_t columns, rows;
    std::vector<unsigned char> *cells;
};

vorlclass *s_inner_class = nullptr;
vorlclass *s_matrix_class = nullptr;

void *extension_does_nothing() { return nullptr; }
void *extension_findregistered(symbol *name) { return object_findregistered(gensym("pallox"), name); }
void *extension_plqob_get(FakeMovie *movie) { return movie ? movie->inner : nullptr; }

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

vorl_err inner_frame(FakeInner *x, symbol *, long ac, atom *av, atom *rv)
{
    fake().calls.push_back("forceloadwithengine " + std::to_string(x->forceloadwithengine));
    std::string call = "frameasjsurface";
    for (long i = 0; i < ac; ++i)
        call += atom_gettype(av + i) == AT_SYMBOL ? " symbol" : " " + std::to_string(atom_getfloat(av + i));
    fake().calls.push_back(call);
    if (fake().during_frame)
        fake().during_frame();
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

void *fake_lock(FakeMatrix *m, long state)
{
    const long previous = m->locked;
    m->locked = state;
    return reinterpret_cast<void *>(previous);
}

void *fake_getinfo(FakeMatrix *m, t_plq_matrix_info *info)
{
    info->type = gensym("char");
    info->dimcount = 2;
    info->dim[0] = m->columns;
    info->dim[1] = m->rows;
    info->dimstride[0] = 4;
    info->dimstride[1] = 4 * m->columns;
    info->planecount = 4;
    return nullptr;
}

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

class PlqExtension : public SurfaceFiles {
protected:
    void SetUp() override
    {
        install_fake_extension();
        fake() = {};
    }
    void TearDown() override { fake() = {}; }
};

TEST_F(PlqExtension, AFileTheToolkitCannotDecodeIsReadAsAMovieFrame)
{
    write_bytes("clip.mov", "frames the toolkit cannot read");
    fake().frames["clip.mov"] = juce::Colours::blue;
    Surface s(jgraphics_image_surface_create_from_file("clip.mov", folder_));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(jgraphics_image_surface_get_width(s.get()), 3);
    EXPECT_EQ(pixel_of(s.get(), 2, 1).blue, 1.0);
    const std::vector<std::string> expected{"forceloadwithengine 1", "frameasjsurface symbol 0.000000 0.000000 0.000000",
                                            "dispose"};
    EXPECT_EQ(fake().calls, expected);
    EXPECT_EQ(fake().live_movies, 0);
}

TEST_F(PlqExtension, AFileTheExtensionRefusesGivesNullAndTheMovieIsStillDisposed)
{
    write_bytes("notes.txt", "plain words");
    EXPECT_EQ(jgraphics_image_surface_create_from_file("notes.txt", folder_), nullptr);
    ASSERT_EQ(fake().calls.size(), 3u);
    EXPECT_EQ(fake().calls.back(), "dispose");
    EXPECT_EQ(fake().live_movies, 0);
    // Images the toolkit reads never reach the extension.
    write_image("real.png", filled(juce::Image::ARGB, 2, 2, juce::Colours::red));
    fake().calls.clear();
    Surface s(jgraphics_image_surface_create_from_file("real.png", folder_));
    EXPECT_NE(s, nullptr);
    EXPECT_TRUE(fake().calls.empty());
    EXPECT_EQ(jgraphics_image_surface_create_from_plq_movie(nullptr), nullptr);
}

TEST_F(PlqExtension, AFrameAskedForWhileAFrameIsReadGivesNothing)
{
    fake().frames["outer.mov"] = juce::Colours::red;
    fake().frames["inner.mov"] = juce::Colours::lime;
    t_jsurface *nested = reinterpret_cast<t_jsurface *>(1);
    fake().during_frame = [&nested] {
        fake().during_frame = nullptr;
        nested = jgraphics_image_surface_create_from_plq_movie("/somewhere/inner.mov");
    };
    Surface outer(jgraphics_image_surface_create_from_plq_movie("/somewhere/outer.mov"));
    EXPECT_NE(outer, nullptr);
    EXPECT_EQ(nested, nullptr);
    // Once the frame is read, frames can be asked for again.
    Surface again(jgraphics_image_surface_create_from_plq_movie("/somewhere/inner.mov"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(pixel_of(again.get(), 0, 0).green, 1.0);
    EXPECT_EQ(fake().live_movies, 0);
}

TEST_F(PlqExtension, MatricesAreFoundByNameAndDrivenByTheirMessages)
{
    EXPECT_EQ(obex_plq_init(), 1);
    auto *m = static_cast<FakeMatrix *>(object_alloc(s_matrix_class));
    m->columns = 4;
    m->rows = 3;
    m->cells = new std::vector<unsigned char>(48, 7);
    object_register(gensym("pallox"), gensym("plqtest_frames"), &m->ob);
    using namespace vorl::graphics::plq;
    EXPECT_EQ(find_matrix(gensym("plqtest_frames")), &m->ob);
    EXPECT_EQ(find_matrix(gensym("plqtest_nothing")), nullptr);

    EXPECT_EQ(matrix_lock(&m->ob, 1), 0);
    EXPECT_EQ(m->locked, 1);
    EXPECT_EQ(matrix_lock(&m->ob, 0), 1);
    EXPECT_EQ(m->locked, 0);

    t_plq_matrix_info info{};
    info.unused_word0 = 11;
    info.unused_word2 = 22;
    matrix_getinfo(&m->ob, &info);
    EXPECT_EQ(info.type, gensym("char"));
    EXPECT_EQ(info.dimcount, 2);
    EXPECT_EQ(info.dim[0], 4);
    EXPECT_EQ(info.dim[1], 3);
    EXPECT_EQ(info.dimstride[1], 16);
    EXPECT_EQ(info.planecount, 4);
    EXPECT_EQ(info.unused_word0, 11);
    EXPECT_EQ(info.unused_word2, 22);
    // The record is the extension's layout: 69 words, the sizes from word 4, the strides from word 36.
    EXPECT_EQ(offsetof(t_plq_matrix_info, dim), 4 * sizeof(int64_t));
    EXPECT_EQ(offsetof(t_plq_matrix_info, dimstride), 36 * sizeof(int64_t));
    EXPECT_EQ(offsetof(t_plq_matrix_info, planecount), 68 * sizeof(int64_t));

    info.dim[0] = 2;
    info.dim[1] = 5;
    matrix_setinfo(&m->ob, &info);
    EXPECT_EQ(m->cells->size(), 40u);
    EXPECT_EQ(matrix_getdata(&m->ob), m->cells->data());
    Surface s(matrix_image_surface(&m->ob));
    EXPECT_EQ(jgraphics_image_surface_get_width(s.get()), 2);
    EXPECT_EQ(jgraphics_image_surface_get_height(s.get()), 5);
    object_free(&m->ob);
    EXPECT_EQ(find_matrix(gensym("plqtest_frames")), nullptr);
}

}  // namespace
}  // namespace vorl::test
