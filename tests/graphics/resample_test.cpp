// Tests of filtered resampling: the filters' weights, growing, shrinking and equal sizes with the
// mirrored edges, limits of overshooting filters, filters of the caller's own, and refusals that leave
// the destination alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "vorl/bitwrap.h"

namespace {

// A packed image of four channels that owns its bytes.
struct Pixels {
    Pixels(int w, int h) : width(w), height(h), bytes(size_t(w) * h * 4, 0) {}
    t_bitwrap_image image(int32_t bits = 8)
    {
        return {bytes.data(), width, height, width * 4, 4, bits};
    }
    uint8_t &at(int x, int y, int c) { return bytes[(size_t(y) * width + x) * 4 + c]; }

    int width;
    int height;
    std::vector<uint8_t> bytes;
};

class Resample : public testing::Test {
protected:
    void SetUp() override { bitwrap_init(); }
    void TearDown() override { bitwrap_quit(); }
};

TEST(ResampleFilters, WeightsFollowTheirCurves)
{
    const struct {
        t_bitwrap_filter filter;
        double t;
        double weight;
    } cases[] = {
        {bitwrap_box_filter, 0.5, 1},          {bitwrap_box_filter, -0.5, 0},
        {bitwrap_box_filter, 0, 1},            {bitwrap_box_filter, 0.51, 0},
        {bitwrap_triangle_filter, -0.25, 0.75}, {bitwrap_triangle_filter, 1, 0},
        {bitwrap_bell_filter, 0.25, 0.6875},   {bitwrap_bell_filter, 1, 0.125},
        {bitwrap_bell_filter, 1.5, 0},         {bitwrap_bspline_filter, 0, 2.0 / 3},
        {bitwrap_bspline_filter, -1.5, 1.0 / 48}, {bitwrap_mitchell_filter, 0, 8.0 / 9},
        {bitwrap_mitchell_filter, 1, 1.0 / 18}, {bitwrap_mitchell_filter, -2, 0},
        {bitwrap_mitchell_filter, 1.5, -0.03472222222222},
        {bitwrap_lanczos3_filter, 0, 1},       {bitwrap_lanczos3_filter, 1, 0},
        {bitwrap_lanczos3_filter, 3, 0},       {bitwrap_lanczos3_filter, 1.5, -0.13509491152311},
        {bitwrap_filter_filter, 0.5, 0.5},     {bitwrap_filter_filter, -1, 0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(c.filter(c.t), c.weight, 1e-9) << "at " << c.t;
    EXPECT_EQ(bitwrap_filter_default(), &bitwrap_mitchell_filter);
}

// With the Mitchell filter at an equal size each pixel keeps 8/9 of itself and takes 1/18 of each
// neighbour, along each axis; outside the image the source index -j stands for j < 0 and 2n - j - 1 for
// j >= n.
TEST_F(Resample, MitchellAtAnEqualSizeSmoothsWithTheMirroredNeighbours)
{
    Pixels src(4, 4), dst(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c)
                src.at(x, y, c) = static_cast<uint8_t>((x * 37 + y * 71 + c * 53) % 256);
    auto s = src.image();
    auto d = dst.image();
    ASSERT_EQ(bitwrap_interp(&s, &d, bitwrap_mitchell_filter, 0), 0);

    auto mirror = [](int j) { return j < 0 ? -j : (j >= 4 ? 2 * 4 - j - 1 : j); };
    for (int c = 0; c < 4; ++c) {
        double rows[4][4];
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                rows[y][x] = 8.0 / 9 * src.at(x, y, c) +
                             1.0 / 18 * (src.at(mirror(x - 1), y, c) + src.at(mirror(x + 1), y, c));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const double v = 8.0 / 9 * rows[y][x] + 1.0 / 18 * (rows[mirror(y - 1)][x] + rows[mirror(y + 1)][x]);
                EXPECT_NEAR(dst.at(x, y, c), std::clamp(std::floor(v + 0.5), 0.0, 255.0), 1)
                    << "pixel " << x << "," << y << " channel " << c;
            }
    }
    EXPECT_NE(dst.bytes, src.bytes);
}

// The direct two passes, in doubles, with each axis's contributors as the filter gives them: what the
// resampler must write, to within one for its single precision, whatever pieces, groups of rows and
// vectors it works in.
std::vector<uint8_t> direct_two_passes(Pixels &src, int dst_width, int dst_height, t_bitwrap_filter filter,
                                       double support)
{
    struct Contributor {
        int index;
        double weight;
    };
    auto contributors = [&](int from, int to) {
        const double s = double(to - 1) / (from - 1);
        const double reach = s < 1 ? support / s : support, scale = s < 1 ? s : 1.0;
        std::vector<std::vector<Contributor>> all(to);
        for (int i = 0; i < to; ++i) {
            const double c = i / s;
            for (long j = long(std::ceil(c - reach)); j <= long(std::floor(c + reach)); ++j) {
                const long mirrored = j < 0 ? -j : (j >= from ? 2L * from - j - 1 : j);
                all[i].push_back({int(mirrored), filter((c - j) * scale) * scale});
            }
        }
        return all;
    };
    const auto columns = contributors(src.width, dst_width), rows = contributors(src.height, dst_height);
    std::vector<double> across(size_t(src.height) * dst_width * 4);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < dst_width; ++x)
            for (int c = 0; c < 4; ++c)
                for (const auto &[index, weight] : columns[x])
                    across[(size_t(y) * dst_width + x) * 4 + c] += weight * src.at(index, y, c);
    std::vector<uint8_t> out(size_t(dst_width) * dst_height * 4);
    for (int y = 0; y < dst_height; ++y)
        for (int x = 0; x < dst_width; ++x)
            for (int c = 0; c < 4; ++c) {
                double sum = 0;
                for (const auto &[index, weight] : rows[y])
                    sum += weight * across[(size_t(index) * dst_width + x) * 4 + c];
                out[(size_t(y) * dst_width + x) * 4 + c] = uint8_t(std::clamp(std::floor(sum + 0.5), 0.0, 255.0));
            }
    return out;
}

// Wide rows are summed in pieces, rows four at a time where the vector unit is wide enough (heights
// that leave a partial group), and columns several at a time with the rest one by one.
TEST_F(Resample, LargerImagesMatchTheDirectTwoPassSums)
{
    const struct {
        int src_width, src_height, dst_width, dst_height;
        t_bitwrap_filter filter;
        double support;
    } cases[] = {
        {700, 37, 301, 29, bitwrap_mitchell_filter, 2},  {301, 9, 650, 23, bitwrap_mitchell_filter, 2},
        {1030, 6, 17, 5, bitwrap_lanczos3_filter, 3},    {257, 5, 258, 7, bitwrap_bspline_filter, 2},
        {513, 21, 1027, 10, bitwrap_triangle_filter, 1}, {64, 130, 33, 61, bitwrap_bell_filter, 1.5},
    };
    std::mt19937 random(3);
    for (const auto &c : cases) {
        Pixels src(c.src_width, c.src_height), dst(c.dst_width, c.dst_height);
        for (auto &b : src.bytes)
            b = static_cast<uint8_t>(random());
        auto s = src.image();
        auto d = dst.image();
        ASSERT_EQ(bitwrap_interp(&s, &d, c.filter, 0), 0);
        const auto expected = direct_two_passes(src, c.dst_width, c.dst_height, c.filter, c.support);
        int worst = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            worst = std::max(worst, std::abs(int(dst.bytes[i]) - int(expected[i])));
        EXPECT_LE(worst, 1) << c.src_width << " x " << c.src_height << " to " << c.dst_width << " x " << c.dst_height;
    }
}

TEST_F(Resample, BoxGrowingCopiesTheNearestPixelAndTiesTakeTheLowerIndex)
{
    Pixels src(4, 1), dst(7, 1);
    const uint8_t values[4] = {10, 80, 160, 240};
    for (int x = 0; x < 4; ++x)
        for (int c = 0; c < 4; ++c)
            src.at(x, 0, c) = static_cast<uint8_t>(values[x] + c);
    auto s = src.image();
    auto d = dst.image();
    ASSERT_EQ(bitwrap_interp(&s, &d, bitwrap_box_filter, 0), 0);
    const int nearest[7] = {0, 0, 1, 1, 2, 2, 3};
    for (int x = 0; x < 7; ++x)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(dst.at(x, 0, c), values[nearest[x]] + c) << "column " << x;
}

// Shrinking widens the filter by the scale: 7 to 4 with the box filter averages two pixels, the first
// with its mirror image.
TEST_F(Resample, BoxShrinkingAveragesThePixelsUnderTheWidenedFilter)
{
    Pixels src(1, 7), dst(1, 4);
    const uint8_t values[7] = {0, 20, 40, 60, 80, 100, 200};
    for (int y = 0; y < 7; ++y)
        src.at(0, y, 0) = values[y];
    auto s = src.image();
    auto d = dst.image();
    ASSERT_EQ(bitwrap_interp(&s, &d, bitwrap_box_filter, 0), 0);
    const int expected[4] = {10, 30, 70, 150};
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(dst.at(0, y, 0), expected[y]) << "row " << y;
}

// Sums outside 0..255 are limited, never wrapped round: a single bright pixel gives negative lobes
// around it, and a white image gains more than its own value where the weights sum above 1.
TEST_F(Resample, OvershootIsLimitedToTheByteRange)
{
    Pixels spot(5, 5), white(4, 4);
    spot.at(2, 2, 0) = 255;
    std::fill(white.bytes.begin(), white.bytes.end(), 255);
    for (auto *src : {&spot, &white}) {
        Pixels dst(13, 13);
        auto s = src->image();
        auto d = dst.image();
        ASSERT_EQ(bitwrap_interp(&s, &d, bitwrap_lanczos3_filter, 0), 0);
        const bool bright = src == &white;
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x) {
                const int v = dst.at(x, y, 0);
                if (bright) {
                    EXPECT_GE(v, 200) << x << "," << y;
                } else if (std::abs(x - 6) > 3 || std::abs(y - 6) > 3) {
                    EXPECT_LE(v, 20) << x << "," << y;
                }
            }
    }
}

// A filter of the caller's own is used with the support passed; a built-in one with its own support.
TEST_F(Resample, FiltersOfTheCallersOwnUseTheSupportPassed)
{
    Pixels src(5, 3);
    for (size_t i = 0; i < src.bytes.size(); ++i)
        src.bytes[i] = static_cast<uint8_t>(i * 29 % 251);
    auto s = src.image();
    Pixels builtin(9, 6), own(9, 6), ignored(9, 6);
    auto b = builtin.image();
    auto o = own.image();
    auto g = ignored.image();
    ASSERT_EQ(bitwrap_interp(&s, &b, bitwrap_triangle_filter, 0), 0);
    ASSERT_EQ(bitwrap_interp(&s, &o, [](double t) { return bitwrap_triangle_filter(t); }, 1.0), 0);
    ASSERT_EQ(bitwrap_interp(&s, &g, bitwrap_triangle_filter, 0.1), 0);
    EXPECT_EQ(own.bytes, builtin.bytes);
    EXPECT_EQ(ignored.bytes, builtin.bytes);
}

TEST_F(Resample, RowBytesBeyondThePixelsAreSkipped)
{
    // Rows of 3 pixels with 4 bytes of padding each, filled with a value that must never be read.
    std::vector<uint8_t> padded(2 * 16, 99);
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < 12; ++i)
            padded[y * 16 + i] = 50;
    t_bitwrap_image s{padded.data(), 3, 2, 16, 4, 8};
    Pixels dst(3, 2);
    auto d = dst.image();
    ASSERT_EQ(bitwrap_interp(&s, &d, bitwrap_box_filter, 0), 0);
    for (uint8_t v : dst.bytes)
        EXPECT_EQ(v, 50);
}

TEST_F(Resample, RefusalsLeaveTheDestinationUntouched)
{
    Pixels src(4, 4), dst(6, 6);
    std::fill(src.bytes.begin(), src.bytes.end(), 100);
    std::fill(dst.bytes.begin(), dst.bytes.end(), 7);
    const auto untouched = dst.bytes;
    struct {
        const char *what;
        t_bitwrap_image s;
        t_bitwrap_image d;
        t_bitwrap_filter filter;
    } cases[] = {
        {"no filter", src.image(), dst.image(), nullptr},
        {"bits per component differ", src.image(8), dst.image(16), bitwrap_mitchell_filter},
        {"three bytes per pixel", {src.bytes.data(), 4, 4, 16, 3, 8}, dst.image(), bitwrap_mitchell_filter},
        {"bytes per pixel differ", src.image(), {dst.bytes.data(), 6, 6, 24, 2, 8}, bitwrap_mitchell_filter},
        {"no width", {src.bytes.data(), 0, 4, 16, 4, 8}, dst.image(), bitwrap_mitchell_filter},
        {"no source data", {nullptr, 4, 4, 16, 4, 8}, dst.image(), bitwrap_mitchell_filter},
        {"rows shorter than their pixels", src.image(), {dst.bytes.data(), 6, 6, 20, 4, 8}, bitwrap_box_filter},
    };
    for (auto &c : cases) {
        EXPECT_EQ(bitwrap_interp(&c.s, &c.d, c.filter, 2), -1) << c.what;
        EXPECT_EQ(dst.bytes, untouched) << c.what;
    }
    EXPECT_EQ(bitwrap_interp(nullptr, &cases[0].d, bitwrap_box_filter, 1), -1);
}

// A caller's filter whose support reaches further than any image could be wide, or is not a number,
// cannot be resampled with: refused like a resample too large to allocate.
TEST_F(Resample, ACallersSupportBeyondAnyImageIsRefused)
{
    Pixels src(4, 4), dst(6, 6);
    std::fill(dst.bytes.begin(), dst.bytes.end(), 7);
    const auto untouched = dst.bytes;
    auto s = src.image();
    auto d = dst.image();
    for (double support : {1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_EQ(bitwrap_interp(&s, &d, [](double t) { return bitwrap_triangle_filter(t); }, support), -1) << support;
        EXPECT_EQ(dst.bytes, untouched) << support;
    }
}

TEST_F(Resample, BuiltInFiltersNeedTheirTablesAndOthersDoNot)
{
    Pixels src(4, 4), dst(4, 4);
    auto s = src.image();
    auto d = dst.image();
    bitwrap_quit();
    EXPECT_EQ(bitwrap_interp(&s, &d, bitwrap_mitchell_filter, 2), -1);
    EXPECT_EQ(bitwrap_interp(&s, &d, [](double t) { return bitwrap_mitchell_filter(t); }, 2), 0);
    bitwrap_init();
    bitwrap_init();  // a second start builds nothing twice
    EXPECT_EQ(bitwrap_interp(&s, &d, bitwrap_mitchell_filter, 2), 0);
}

// Resampling keeps nothing between calls: threads resampling at once each get what one call alone gets.
TEST_F(Resample, ThreadsResamplingAtOnceGetTheSameResult)
{
    Pixels src(37, 23);
    for (size_t i = 0; i < src.bytes.size(); ++i)
        src.bytes[i] = static_cast<uint8_t>(i * 31 % 253);
    const auto s = src.image();
    Pixels alone(61, 17);
    auto a = alone.image();
    ASSERT_EQ(bitwrap_interp(&s, &a, bitwrap_filter_default(), 0), 0);
    std::vector<Pixels> results(4, Pixels(61, 17));
    std::vector<long> codes(results.size(), -1);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] {
            auto d = results[t].image();
            codes[t] = bitwrap_interp(&s, &d, bitwrap_filter_default(), 0);
        });
    for (auto &thread : threads)
        thread.join();
    for (size_t t = 0; t < results.size(); ++t) {
        EXPECT_EQ(codes[t], 0);
        EXPECT_EQ(results[t].bytes, alone.bytes) << "thread " << t;
    }
}

TEST(ResampleRetired, WrappingAGworldSaysItIsNoLongerSupported) { EXPECT_EQ(bitwrap_wrap_gworld(), 1); }

}  // namespace
