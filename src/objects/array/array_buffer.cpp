// array_buffer.cpp: "array.tobuffer", which writes an array of numbers (one channel) or of arrays (one
// per channel) into a named sample buffer of the audio engine, and "array.frombuffer", which reads
// frames of such a buffer into an array of channel arrays. Resizing a buffer is only followed by
// writing on the main thread: a write asked for elsewhere is deferred there, and dropped with its
// object when that is freed first.
#include <cstddef>

#include "kernel/base/method_cast.h"
#include "kernel/containers/atomarray_nolock.h"
#include "objects/array/array_buffer_services.h"
#include "objects/array/array_ops.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/oldstyle.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;
using arr::BufferRef;
using arr::BufferServices;

// Slots in a lock handle's arrays: the first input array sits at 0 and the first output array at
// arrayobj_max_ports, so reader and writer index the same table without overlapping.
constexpr long in_data = 0;
constexpr long out_read = arrayobj_max_ports;

// One record serves both classes. Writing uses resize; reading uses channelcount and
// flatsinglechannel; the offsets, framelength and buffername serve both. The buffer is kept as a
// name and looked up again at each bang, so no buffer pointer is held here between messages.
struct Transfer {
    object ob;
    char reading;
    symbol *buffername;
    long frameoffset;
    long framelength;   // -1: all
    long channelstart;
    long channelcount;  // -1: all
    char flatsinglechannel;
    char resize;
    outlet *status;
};

vorlclass *s_tobuffer = nullptr;
vorlclass *s_frombuffer = nullptr;

const BufferServices *services_for(Transfer *x)
{
    const BufferServices *s = arr::buffer_services();
    if (!s)
        object_error(&x->ob, "can't resolve Qzm methods");
    return s;
}

// Both classes share this constructor, and the name the box was made under picks the class to
// allocate. A leading symbol argument gives the buffer name; attribute arguments are applied last,
// so they override it and the defaults set before them.
void *transfer_new(symbol *name, long argc, atom *argv)
{
    const bool reading = name == gensym("array.frombuffer");
    auto *x = static_cast<Transfer *>(object_alloc(reading ? s_frombuffer : s_tobuffer));
    if (!x)
        return nullptr;
    // Made before arrayobj_setupobject so that it ends up rightmost: outlets are created from
    // right to left, and in "array.frombuffer" the channel count stands to the right of the array
    // outlet.
    x->status = intout(x);
    arrayobj_setupobject(&x->ob);
    arrayobj_atomcache_make(&x->ob, nullptr);
    x->reading = reading;
    x->framelength = -1;
    x->channelcount = -1;
    x->buffername = gensym("");
    if (attr_args_offset(static_cast<short>(argc), argv) > 0 && argv[0].type == AT_SYMBOL)
        x->buffername = argv[0].value.sym;
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

// The shape of the data to write: its channels, the longest channel's length, and the frames to write.
struct Shape {
    bool multichannel = false;
    long channels = 1;
    long frames = 0;  // N
};

// The shape of the input; false when it mixes arrays with other elements.
bool measure(const Transfer *x, const _atomarray *in, Shape &shape)
{
    // The first element decides the layout. Channels of 3 and 5 values give channels 2 and a
    // length of 5; a flat array of 5 numbers gives channels 1 and the same length; an empty array
    // gives one channel of length 0.
    const long count = static_cast<long>(in->count);
    long length = count;
    shape.multichannel = count > 0 && atomisatomarray(&in->atoms[0]);
    if (shape.multichannel) {
        length = 0;
        for (long k = 0; k < count; ++k) {
            if (!atomisatomarray(&in->atoms[k]))
                return false;
            const long n = atomarray_getsize(reinterpret_cast<_atomarray *>(in->atoms[k].value.obj));
            length = n > length ? n : length;
        }
        shape.channels = count;
    }
    // A framelength of 0 or more replaces the measured length, even when it is larger than the
    // data: 5 values with framelength 8 give 8 frames, which is also what a resize will ask for.
    shape.frames = x->framelength >= 0 ? x->framelength : length;
    return true;
}

// Anything that isn't a number becomes silence, so a stray symbol still takes up its frame and the
// values after it keep their positions.
float sample_of(const atom &a)
{
    return a.type == AT_LONG || a.type == AT_FLOAT ? static_cast<float>(atom_getfloat(&a)) : 0.0f;
}

void mark_dirty(object *buffer)
{
    static symbol *const dirty = gensym("dirty");
    object_method(buffer, dirty);
}

// Writes the input into the buffer at the offsets: the status, 1 when written.
long write(Transfer *x, const BufferServices &s, object *buffer, const _atomarray *in, const Shape &shape)
{
    // In the rest of this function f is the buffer's length in frames and h its channel count,
    // which is also the distance between two successive frames of one channel.
    const long f = s.getframecount(buffer);
    const long h = s.getchannelcount(buffer);
    const long o = x->frameoffset;
    const long c0 = x->channelstart;
    float *samples = s.locksamples(buffer);
    if (!samples) {
        mark_dirty(buffer);
        return 0;
    }
    // An offset of 0 passes even for a buffer without frames, since the clipping below then leaves
    // nothing to write. With no frames to write the offsets aren't checked, and the status is
    // still 1.
    const bool bad_offset = o != 0 && o >= f;
    const bool bad_channel = c0 != 0 && c0 >= h;
    if (shape.frames != 0 && (bad_offset || bad_channel)) {
        if (bad_offset)
            object_error(&x->ob, "bad offset, buffer is too short");
        if (bad_channel)
            object_error(&x->ob, "bad channel start, buffer is too short");
        s.unlocksamples(buffer);
        return 0;
    }
    // Clips to the buffer's end: with f 100, o 90 and 20 frames wanted, 10 fit.
    const long fit = o + shape.frames <= f ? shape.frames : f - o;
    const auto put = [&](long channel, const _atomarray *values) {
        // A channel shorter than the frames to write stops at its own last value; the buffer's
        // remaining frames keep what they held and aren't zeroed.
        const long n = static_cast<long>(values->count) < fit ? static_cast<long>(values->count) : fit;
        // Samples are interleaved by frame. With h 2, o 10 and c0 1, value 3 of channel 0 lands at
        // (10 + 3) * 2 + 1 + 0 = 27.
        for (long i = 0; i < n; ++i)
            samples[(o + i) * h + c0 + channel] = sample_of(values->atoms[i]);
    };
    if (shape.frames != 0 && shape.multichannel) {
        // Input channels that would fall past the buffer's last channel are dropped: with h 2 and
        // c0 1, just the first is written.
        for (long k = 0; k < static_cast<long>(in->count) && c0 + k < h; ++k)
            if (in->atoms[k].type == AT_OBJECT)
                put(k, reinterpret_cast<const _atomarray *>(in->atoms[k].value.obj));
    } else if (shape.frames != 0) {
        put(0, in);
    }
    s.unlocksamples(buffer);
    mark_dirty(buffer);
    return 1;
}

// Measures the current input and writes it under the lock handle: the status.
long measure_and_write(Transfer *x, const BufferServices &s, object *buffer)
{
    // The measuring and the writing share one hold of the lock. The cast of each element to an
    // array in write relies on measure having accepted that same content, so the two must not be
    // split.
    arrayobj_lockhandle h{};
    arrayobj_lock_direct(&x->ob, &h, 1, 0);
    long status = 0;
    Shape shape;
    if (const _atomarray *in = h.arrays[in_data]) {
        if (measure(x, in, shape))
            status = write(x, s, buffer, in, shape);
        else
            object_error(&x->ob, "bad format of input array, only values or arrays are permitted");
    }
    arrayobj_unlock(&x->ob, &h);
    return status;
}

// The write handed to the main thread after a resize: the buffer found again by its name.
void deferred_write(Transfer *x, symbol *name, short, atom *)
{
    // Asks for the services directly, not through services_for, so a failure here posts no error.
    // The name is the one current at the bang, while the offsets and the input are read as they
    // stand now.
    const BufferServices *s = arr::buffer_services();
    if (!s)
        return;
    BufferRef ref(*s, &x->ob, name);
    if (!ref.buffer())
        return;
    outlet_int(x->status, measure_and_write(x, *s, ref.buffer()));
}

// Measures the input, resizes the buffer if asked, then writes. The lock is let go before the
// resize message goes out, so the input may change in between; measure_and_write therefore
// measures afresh and doesn't take over this shape.
void tobuffer_bang(Transfer *x)
{
    const BufferServices *s = services_for(x);
    if (!s)
        return;
    symbol *name = x->buffername;
    BufferRef ref(*s, &x->ob, name);
    object *buffer = ref.buffer();
    if (!buffer) {
        outlet_int(x->status, 0);
        return;
    }
    Shape shape;
    arrayobj_lockhandle h{};
    arrayobj_lock_direct(&x->ob, &h, 1, 0);
    const bool measured = h.arrays[in_data] && measure(x, h.arrays[in_data], shape);
    arrayobj_unlock(&x->ob, &h);
    if (!measured) {
        object_error(&x->ob, "bad format of input array, only values or arrays are permitted");
        outlet_int(x->status, 0);
        return;
    }
    // The size that exactly holds the data behind its offsets: frameoffset 100 with 400 frames and
    // channelstart 1 with 2 channels ask for 500 frames by 3 channels. The test is for a
    // difference, so a larger buffer is cut down too.
    const long frames = x->frameoffset + shape.frames;
    const long channels = x->channelstart + shape.channels;
    if (x->resize && (frames != s->getframecount(buffer) || channels != s->getchannelcount(buffer))) {
        static symbol *const sizeinsamps = gensym("sizeinsamps");
        object_method(buffer, sizeinsamps, reinterpret_cast<void *>(frames), reinterpret_cast<void *>(channels));
        // Off the main thread nothing is written or reported here; deferred_write does both later.
        // It is given the name, not the buffer pointer, and looks the buffer up again.
        if (!systhread_ismainthread()) {
            defer(x, as_method(deferred_write), name, 0, nullptr);
            return;
        }
    }
    outlet_int(x->status, measure_and_write(x, *s, buffer));
}

// Frames of the buffer as float atoms, frame by frame of one channel.
void read_channel(const float *samples, long h, long first, long channel, long frames, atom *into)
{
    for (long i = 0; i < frames; ++i)
        atom_setfloat(&into[i], samples[(first + i) * h + channel]);
}

void frombuffer_bang(Transfer *x)
{
    const BufferServices *s = services_for(x);
    if (!s)
        return;
    BufferRef ref(*s, &x->ob, x->buffername);
    object *buffer = ref.buffer();
    if (!buffer)
        return;
    const long f = s->getframecount(buffer);
    const long h = s->getchannelcount(buffer);
    const long o = x->frameoffset;
    const long c0 = x->channelstart;
    if ((o != 0 && o >= f) || (c0 != 0 && c0 >= h)) {
        if (o != 0 && o >= f)
            object_error(&x->ob, "bad frame offset");
        if (c0 != 0 && c0 >= h)
            object_error(&x->ob, "bad channel start");
        return;
    }
    // Negative lengths mean all, and both counts are then clipped to what lies behind the offsets:
    // with f 1000, o 900 and framelength -1, 1000 are wanted and 100 read.
    const long wanted_frames = x->framelength < 0 ? f : x->framelength;
    const long wanted_channels = x->channelcount < 0 ? h : x->channelcount;
    const long channels = c0 + wanted_channels <= h ? wanted_channels : h - c0;
    const long frames = o + wanted_frames <= f ? wanted_frames : f - o;
    arrayobj_scratch scratch(&x->ob);
    arrayobj_lockhandle lock{};
    arrayobj_lock_direct(&x->ob, &lock, 0, 1);
    if (_atomarray *out = lock.arrays[out_read]) {
        // Empties the previous result first, using the nolock calls because the handle already
        // holds the output.
        atomarray_dispose_nolock(out);
        atom *block = frames > 0 ? scratch.take(frames) : nullptr;
        // A null block has two meanings. With no frames to read the samples are still locked, so
        // empty channel arrays can be appended; when scratch space was refused, reading is
        // skipped.
        const float *samples = frames == 0 || block ? s->locksamples(buffer) : nullptr;
        // Three frames of a single channel become a flat array of three values here; otherwise
        // they become an array holding one array of three.
        if (samples && channels == 1 && x->flatsinglechannel) {
            read_channel(samples, h, o, c0, frames, block);
            atomarray_appendatoms_nolock(out, frames, block);
        } else if (samples) {
            // The one scratch block is refilled for each channel before the next array is made
            // from it.
            for (long k = 0; k < channels; ++k) {
                if (frames > 0)
                    read_channel(samples, h, o, c0 + k, frames, block);
                atom channel;
                atom_setobj(&channel, atomarray_new(frames, block));
                atomarray_appendatoms_nolock(out, 1, &channel);  // the output owns its channels
            }
        }
        if (samples)
            s->unlocksamples(buffer);
    }
    // Unlocked before sending, so that receivers run without this box holding its output. The
    // channel count, after clipping, leaves first and the array last, in right-to-left order.
    arrayobj_unlock(&x->ob, &lock);
    outlet_int(x->status, channels);
    arrayobj_send_outlets(&x->ob);
}

void tobuffer_assist(Transfer *, void *, long m, long a, char *s)
{
    arr::assist_from(m, a, {"array, messages in"}, {"bang on successful buffer write"}, s);
}

void frombuffer_assist(Transfer *, void *, long m, long a, char *s)
{
    arr::assist_from(m, a, {"messages in"}, {"array out", "channel count out"}, s);
}

// A long attribute with its lowest value, label and place in the inspector.
void add_long(vorlclass *c, const char *name, long offset, const char *initial, long lowest, const char *label,
              long order)
{
    object *attr = arr::add_attr(c, name, _common_symbols->s_long, offset, initial, nullptr, label);
    // Clips at the lower end alone. For the lengths the floor is -1, so setting -5 stores -1,
    // which still reads as all.
    attr_addfilter_clip(attr, static_cast<double>(lowest), 0, 1, 0);
    class_attr_addattr_format(c, name, "order", _common_symbols->s_long, 0, "l", order);
}

// These attributes take inspector places 1 to 4; each class numbers its own from 5.
void add_common(vorlclass *c, const char *framelength_label, const char *channelstart_label)
{
    arr::add_attr(c, "buffername", _common_symbols->s_symbol, offsetof(Transfer, buffername), "", nullptr,
                  "Buffer Name");
    class_attr_addattr_format(c, "buffername", "order", _common_symbols->s_long, 0, "l", 1L);
    add_long(c, "frameoffset", offsetof(Transfer, frameoffset), "0", 0, "Frame Offset into Buffer", 2);
    add_long(c, "framelength", offsetof(Transfer, framelength), "-1", -1, framelength_label, 3);
    add_long(c, "channelstart", offsetof(Transfer, channelstart), "0", 0, channelstart_label, 4);
}

void add_switch(vorlclass *c, const char *name, long offset, const char *label, long order)
{
    arr::add_attr(c, name, _common_symbols->s_char, offset, "0", "onoff", label);
    class_attr_addattr_format(c, name, "order", _common_symbols->s_long, 0, "l", order);
}

}  // namespace

void array_tobuffer_initclass()
{
    // The constructor allocates from s_tobuffer, so this must have run before a box of the class
    // is made.
    s_tobuffer = arr::op_class({"array.tobuffer", as_method(transfer_new), nullptr, sizeof(Transfer), 1, 0,
                                as_method(tobuffer_bang), as_method(tobuffer_assist), AT_VARARGS},
                               [](vorlclass *c) {
                                   add_common(c, "Number of Frames to Write To Buffer", "First Channel in Buffer To Write");
                                   add_switch(c, "resize", offsetof(Transfer, resize), "Resize Buffer To Fit Data", 5);
                               });
}

void array_frombuffer_initclass()
{
    // No array inlet and none of the typed inputs: the left inlet takes "bang" and attributes alone.
    constexpr long only_inletinfo = 0x7f;
    s_frombuffer = arr::op_class(
        {"array.frombuffer", as_method(transfer_new), nullptr, sizeof(Transfer), 0, 1, as_method(frombuffer_bang),
         as_method(frombuffer_assist), AT_VARARGS},
        [](vorlclass *c) {
            add_common(c, "Number of Frames to Read From Buffer", "First Channel To Read From Buffer");
            add_long(c, "channelcount", offsetof(Transfer, channelcount), "-1", -1,
                     "Number of Channels to Read From Buffer", 5);
            add_switch(c, "flatsinglechannel", offsetof(Transfer, flatsinglechannel), "Flatten Single Channel Arrays",
                       6);
        },
        only_inletinfo);
}
