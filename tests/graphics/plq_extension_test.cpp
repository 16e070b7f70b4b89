// plq_extension_test.cpp: the video extension's interface, driven against the fake extension of the
// graphics tests. Each test starts with the fake knowing no files.
#include "graphics/video/plq_extension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/support/fake_plq_extension.h"
#include "support/kernel/core_double.h"
#include "surface_test_support.h"
#include "vorl/obex.h"
#include "vorl/registry.h"

namespace vorl::test {
namespace {

// Scripts a fake extension, then checks what the surface loader and the matrix calls make of it. A
// test maps a file name to a colour in frames, calls the function under test, and reads back the
// message log in calls and the count in live_movies. All tests share the one object behind fake(),
// so it is reset before and after each of them.
class PlqExtension : public SurfaceFiles {
protected:
    void SetUp() override
    {
        // Installing comes first, so that the reset also drops anything logged up to here and a
        // test can compare the whole log.
        install_fake_extension();
        fake() = {};
    }
    // A during_frame hook may hold references to a test's locals, so it must not outlive the test.
    void TearDown() override { fake() = {}; }
};

TEST_F(PlqExtension, AFileTheToolkitCannotDecodeIsReadAsAMovieFrame)
{
    write_bytes("clip.mov", "frames the toolkit cannot read");
    // Frames are keyed by the bare file name, although the loader is given a folder as well.
    fake().frames["clip.mov"] = juce::Colours::blue;
    Surface s(jgraphics_image_surface_create_from_file("clip.mov", folder_));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(jgraphics_image_surface_get_width(s.get()), 3);
    EXPECT_EQ(pixel_of(s.get(), 2, 1).blue, 1.0);
    // The whole log is compared, so an extra message or another order fails, as does a movie that
    // is not disposed last.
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
    // The refused file left three messages, which would hide whether real.png adds any.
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
    // A non-null start value, only ever compared, proves that the nested call ran and returned
    // null.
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
    FakeMatrix *m = make_fake_matrix("plqtest_frames", 4, 3);
    std::fill(m->cells->begin(), m->cells->end(), 7);
    using namespace vorl::graphics::plq;
    EXPECT_EQ(find_matrix(gensym("plqtest_frames")), &m->ob);
    EXPECT_EQ(find_matrix(gensym("plqtest_nothing")), nullptr);

    // The return value is the previous lock state: 0 when locking an unlocked matrix, then 1 when
    // unlocking it.
    EXPECT_EQ(matrix_lock(&m->ob, 1), 0);
    EXPECT_EQ(m->locked, 1);
    EXPECT_EQ(matrix_lock(&m->ob, 0), 1);
    EXPECT_EQ(m->locked, 0);

    t_plq_matrix_info info{};
    // Marks the unused words, to show that matrix_getinfo leaves them as they were.
    info.unused_word0 = 11;
    info.unused_word2 = 22;
    matrix_getinfo(&m->ob, &info);
    EXPECT_EQ(info.type, gensym("char"));
    EXPECT_EQ(info.dimcount, 2);
    EXPECT_EQ(info.dim[0], 4);
    EXPECT_EQ(info.dim[1], 3);
    // A row is 4 cells of 4 one-byte planes, so rows lie 16 bytes apart.
    EXPECT_EQ(info.dimstride[1], 16);
    EXPECT_EQ(info.planecount, 4);
    EXPECT_EQ(info.unused_word0, 11);
    EXPECT_EQ(info.unused_word2, 22);
    // The record is the extension's layout: 69 words, the sizes from word 4, the strides from word 36.
    EXPECT_EQ(offsetof(t_plq_matrix_info, dim), 4 * sizeof(int64_t));
    EXPECT_EQ(offsetof(t_plq_matrix_info, dimstride), 36 * sizeof(int64_t));
    EXPECT_EQ(offsetof(t_plq_matrix_info, planecount), 68 * sizeof(int64_t));

    // Only the sizes change; the 4 planes of char stay, so the cells become 2 × 5 × 4 = 40 bytes.
    info.dim[0] = 2;
    info.dim[1] = 5;
    matrix_setinfo(&m->ob, &info);
    EXPECT_EQ(m->cells->size(), 40u);
    // Resizing can move the cells, so the data pointer is asked for again after matrix_setinfo.
    EXPECT_EQ(matrix_getdata(&m->ob), m->cells->data());
    Surface s(matrix_image_surface(&m->ob));
    EXPECT_EQ(jgraphics_image_surface_get_width(s.get()), 2);
    EXPECT_EQ(jgraphics_image_surface_get_height(s.get()), 5);
    object_free(&m->ob);
    EXPECT_EQ(find_matrix(gensym("plqtest_frames")), nullptr);
}

}  // namespace
}  // namespace vorl::test
