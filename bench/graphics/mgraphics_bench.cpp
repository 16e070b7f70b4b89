// mgraphics_bench.cpp: the script objects against their plain peers in the same run: "rectangle" and
// "fill" sent to a drawing object against the same drawing calls made directly, and an Image's
// 1024 × 1024 "copypixels" and "alphachroma" against a memcpy of the rows and a plain loop over the
// same bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "../support/kernel_up.h"
#include "graphics/context/jsurface.h"
#include "graphics/mgraphics/mgraphics.h"
#include "graphics/sketchimage/sketch_image.h"
#include "kernel/oldstyle/qnew.h"
#include "vorl/atom.h"
#include "vorl/message.h"
#include "vorl/object.h"

namespace {

// Both Images and the plain buffers are this many pixels wide and high. At four bytes a pixel, one
// pass covers 4,194,304 bytes, the amount reported per iteration.
constexpr long side = 1024;

// Must run before make, which looks classes up by name; the kernel comes up first because the
// class set-up builds on it. The benchmarks that use no script object do without it.
void script_up()
{
    vorl::bench::kernel_up();
    qnew_init();
    mgraphics_initclass();
    sketch_image_init();
}

// The arguments are taken by value because the constructor call wants a pointer to atoms it may
// write to; they live until this function returns. The caller frees the object.
object *make(const char *class_name, std::vector<atom> args)
{
    return object_new_typed(gensym("nobox"), gensym(class_name), static_cast<long>(args.size()), args.data());
}

// Wraps plain integers as atoms, in order, for use as constructor or message arguments.
std::vector<atom> longs(std::initializer_list<long> values)
{
    std::vector<atom> out;
    for (long v : values) {
        atom a;
        atom_setlong(&a, v);
        out.push_back(a);
    }
    return out;
}

void BM_RectangleFillMessages(benchmark::State &state)
{
    script_up();
    object *x = make("mgraphics", longs({64, 64}));
    std::vector<atom> rect = longs({10, 10, 20, 20});
    atom rv;
    // Both names are looked up before the loop, so the time covers sending the messages and the
    // drawing, not the symbol lookup.
    symbol *rectangle = gensym("rectangle"), *fill = gensym("fill");
    for (auto _ : state) {
        object_method_typed(x, rectangle, 4, rect.data(), &rv);
        // The fill takes no arguments: it works on the rectangle that the message before it left
        // in the object's path, so the order of the two matters.
        object_method_typed(x, fill, 0, nullptr, &rv);
    }
    state.SetItemsProcessed(state.iterations());
    object_free(x);
}
// The fixed count, the same for the direct version, makes both sides do equal amounts of work.
BENCHMARK(BM_RectangleFillMessages)->Iterations(100000);

void BM_RectangleFillDirect(benchmark::State &state)
{
    t_jsurface *s = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 64, 64);
    t_jgraphics *g = jgraphics_create(s);
    for (auto _ : state) {
        // The same rectangle on a surface of the same size as in the message version, so the
        // difference between the two is the cost of going through messages.
        jgraphics_rectangle(g, 10, 10, 20, 20);
        jgraphics_fill(g);
    }
    state.SetItemsProcessed(state.iterations());
    jgraphics_destroy(g);
    jgraphics_surface_destroy(s);
}
BENCHMARK(BM_RectangleFillDirect)->Iterations(100000);

// Two 1024 × 1024 Images, the source filled with varied bytes.
struct ImagePair {
    // The class set-up must have run before a pair is made. Members are initialised in the order
    // of their declaration, source first, and the body then fills the source's pixels directly
    // through its surface.
    ImagePair() : source(make("sketch_image", longs({side, side}))), target(make("sketch_image", longs({side, side})))
    {
        auto *s = reinterpret_cast<t_sketch_image *>(source)->surface;
        // Access to the pixels lasts as long as this object, so it ends with the constructor,
        // before any message reaches the Image.
        const juce::Image::BitmapData data(s->image, juce::Image::BitmapData::writeOnly);
        // Here x counts bytes, four to a pixel, and each row's start is asked for because rows may
        // be padded. Byte 100 of row 2 becomes (700 + 26) & 255 = 214.
        for (int y = 0; y < data.height; ++y)
            for (int x = 0; x < 4 * data.width; ++x)
                data.getLinePointer(y)[x] = static_cast<unsigned char>((x * 7 + y * 13) & 0xFF);
    }
    ~ImagePair()
    {
        object_free(target);
        object_free(source);
    }
    object *source;
    object *target;
};

void BM_CopyPixels(benchmark::State &state)
{
    script_up();
    ImagePair images;
    atom a;
    // The message names its source by object, so the pair has to outlive the loop.
    atom_setobj(&a, images.source);
    atom rv;
    for (auto _ : state)
        object_method_typed(images.target, gensym("copypixels"), 1, &a, &rv);
    state.SetBytesProcessed(state.iterations() * side * side * 4);
}
BENCHMARK(BM_CopyPixels);

void BM_CopyRowsMemcpy(benchmark::State &state)
{
    const long stride = side * 4;
    std::vector<unsigned char> from(static_cast<size_t>(stride * side), 7), to(from.size());
    for (auto _ : state) {
        // Copies row by row, as an image with its own row stride must be copied, though these rows
        // lie end to end.
        for (long y = 0; y < side; ++y)
            std::memcpy(to.data() + y * stride, from.data() + y * stride, static_cast<size_t>(stride));
        // Tells the compiler that the buffer is seen from outside and that memory may be read, so
        // it cannot drop the copies as unused.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * side * side * 4);
}
BENCHMARK(BM_CopyRowsMemcpy);

void BM_AlphaChroma(benchmark::State &state)
{
    script_up();
    ImagePair images;
    std::vector<atom> key;
    // The same key as the plain loop's in fractions: colour 0, 1, 0, then two widths of 0.1, then
    // the lowest and highest alpha. Scaled to bytes, 0.1 is 25.5, cut to 25.
    for (double v : {0.0, 1.0, 0.0, 0.1, 0.1, 0.0, 1.0}) {
        atom a;
        atom_setfloat(&a, v);
        key.push_back(a);
    }
    atom rv;
    for (auto _ : state)
        object_method_typed(images.source, gensym("alphachroma"), 7, key.data(), &rv);
    state.SetBytesProcessed(state.iterations() * side * side * 4);
}
BENCHMARK(BM_AlphaChroma);

// The same key computed by a plain loop over a buffer of the same bytes.
void BM_AlphaChromaPlainLoop(benchmark::State &state)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(side * side * 4));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>((i * 7) & 0xFF);
    // The key as values of the run, as the Image gets them, not constants the compiler could fold.
    int kr = 0, kg = 255, kb = 0, lo = 0, hi = 255, e = 25, f = 25;
    for (int *v : {&kr, &kg, &kb, &lo, &hi, &e, &f})
        benchmark::DoNotOptimize(*v);
    for (auto _ : state) {
        unsigned char *p = pixels.data();
        // One step per pixel, with bytes in the order blue, green, red, alpha. The alpha byte
        // alone is written, so the colours, and with them the work, are the same at every
        // iteration.
        for (long i = 0; i < side * side; ++i, p += 4) {
            // The sum of the three channel differences, from 0 for the key colour itself up to
            // 765.
            const int d = std::abs(p[2] - kr) + std::abs(p[1] - kg) + std::abs(p[0] - kb);
            // Up to e the pixel gets lo, from e + f on hi, and between them a ramp in 8-bit fixed
            // point. For d = 35: 10 * 256 / 25 = 102, times 255 is 26,010, shifted right by 8
            // gives 101. With f at 0 the first two cases would cover every d, so the division is
            // never reached with a zero divisor.
            p[3] = static_cast<unsigned char>(d <= e ? lo : d >= e + f ? hi : lo + ((((d - e) * 256) / f * (hi - lo)) >> 8));
        }
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * side * side * 4);
}
BENCHMARK(BM_AlphaChromaPlainLoop);

}  // namespace
