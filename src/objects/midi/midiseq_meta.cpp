// midiseq_meta.cpp: a played meta event as the message "meta" with its type's name and values, and the
// tempo it carries as the sequence's tempo.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "objects/midi/midiseq.h"
#include "vorl/atom.h"
#include "vorl/symbol.h"

namespace {

// The output list: the type's name and at most 2,047 values; a text is cut at 1,023 bytes.
constexpr size_t most_meta_values = 2047;
constexpr size_t most_text_bytes = 1023;
// A byte count longer than this says more than any file holds: the event is taken as empty.
constexpr int64_t most_length_bytes = 4;

enum class Kind { integers, text, grouped, tempo };

struct MetaType {
    const char *name;
    Kind kind;
};

MetaType meta_type(unsigned char type)
{
    switch (type) {
        case 0: return {"sequencenumber", Kind::grouped};
        case 1: return {"text", Kind::text};
        case 2: return {"copyright", Kind::text};
        case 3: return {"sequenceortrackname", Kind::text};
        case 4: return {"instrumentname", Kind::text};
        case 5: return {"lyric", Kind::text};
        case 6: return {"marker", Kind::text};
        case 7: return {"cuepoint", Kind::text};
        case 32: return {"midichannelprefix", Kind::integers};
        case 47: return {"endoftrack", Kind::integers};
        case 81: return {"tempo", Kind::tempo};
        case 84: return {"smpteoffset", Kind::integers};
        case 88: return {"timesignature", Kind::integers};
        case 89: return {"keysignature", Kind::integers};
        case 127: return {"sequencerspecific", Kind::integers};
        default: return {"unknown", type >= 8 && type <= 15 ? Kind::text : Kind::integers};
    }
}

// The data's byte count after the type byte, seven bits a byte while the top bit is set: the count and
// where the data starts, or a start past the end when the count is cut off or too long.
int64_t read_count(const _midifile_event &e, int64_t *start)
{
    int64_t count = 0;
    int64_t at = 2;
    for (int64_t used = 0; at < e.size; ++used) {
        if (used == most_length_bytes)
            break;
        const unsigned char b = e.data[at++];
        count = (count << 7) | (b & 0x7F);
        if (!(b & 0x80)) {
            *start = at;
            return count;
        }
    }
    *start = e.size + 1;
    return 0;
}

// The big-endian integer of count bytes.
uint64_t big_endian(const unsigned char *data, int64_t count)
{
    uint64_t value = 0;
    for (int64_t i = 0; i < count; ++i)
        value = (value << 8) | data[i];
    return value;
}

void take_tempo(t_midiseq *x, double tempo)
{
    x->sequencetempo = tempo;
    if (x->overridetempo)
        midiseq_override_scale(x);
    else if (tempo >= 1)
        midiseq_set_tempo(x, tempo);
}

}  // namespace

void midiseq_sendmeta(t_midiseq *x, const _midifile_event &e)
{
    const MetaType type = meta_type(e.data[1]);
    std::vector<atom> out(1);
    atom_setsym(&out[0], gensym(type.name));
    int64_t start = 0;
    const int64_t count = read_count(e, &start);
    const bool has_data = start <= e.size && count > 0 && count <= e.size - start;
    const unsigned char *data = has_data ? e.data + start : nullptr;
    if (has_data) {
        switch (type.kind) {
            case Kind::text: {
                const std::string text(reinterpret_cast<const char *>(data),
                                       std::min<size_t>(static_cast<size_t>(count), most_text_bytes));
                out.emplace_back();
                atom_setsym(&out.back(), gensym(text.c_str()));
                break;
            }
            case Kind::grouped:
                out.emplace_back();
                atom_setlong(&out.back(), static_cast<int64_t>(big_endian(data, count)));
                break;
            case Kind::tempo: {
                const uint64_t micros = big_endian(data, count);
                if (micros == 0)
                    break;
                const double tempo = 60000000.0 / static_cast<double>(micros);
                take_tempo(x, tempo);
                out.emplace_back();
                atom_setfloat(&out.back(), tempo);
                break;
            }
            case Kind::integers:
                for (int64_t i = 0; i < count && out.size() <= most_meta_values; ++i) {
                    out.emplace_back();
                    atom_setlong(&out.back(), data[i]);
                }
                break;
        }
    }
    if (x->metaout)
        outlet_anything(x->metaout, gensym("meta"), static_cast<short>(out.size()), out.data());
}
