// midifile_target.cpp: the fuzz target of the MIDI file object's reader, which takes files from
// anywhere: truncated chunks, lengths past the end, long variable-length numbers, huge meta events and
// system-exclusive messages without their end.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/midifile.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::fuzz {

namespace {

// Looks the method up by name, passing null for each argument the caller leaves out, and turns the
// pointer-sized answer back into a number, so that 0 and -1 can be compared directly.
long midifile_call(object *x, const char *message, void *a = nullptr, void *b = nullptr, void *c = nullptr)
{
    return static_cast<long>(reinterpret_cast<intptr_t>(object_method(x, gensym(message), a, b, c)));
}

void *midifile_word(long v) { return reinterpret_cast<void *>(static_cast<intptr_t>(v)); }

// The events that are no meta events, whose number a file written and read again keeps.
long channel_events(object *x)
{
    // Counts by asking for each index in turn. An event counts when getevent answers 0 and it has
    // at least one byte; the size is tested before data[0] is looked at. 0xFF is the status byte
    // of meta events in a MIDI file.
    long count = 0;
    const long all = midifile_call(x, "getnumevents");
    for (long i = 0; i < all; ++i) {
        _midifile_event e{};
        if (midifile_call(x, "getevent", midifile_word(i), &e) == 0 && e.size > 0 && e.data[0] != 0xFF)
            ++count;
    }
    return count;
}

}  // namespace

std::string midifile(Bytes input)
{
    kernel_up();
    jmidifile_initclass();
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    // The process id in both names keeps fuzzing processes that run side by side from overwriting
    // each other's files.
    const std::string in = (folder / ("vorl-fuzz-midi-" + std::to_string(getpid()) + ".mid")).string();
    const std::string out = (folder / ("vorl-fuzz-midi-" + std::to_string(getpid()) + "-out.mid")).string();
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before "read" opens it.
    std::ofstream(in, std::ios::binary)
        .write(reinterpret_cast<const char *>(input.data()), static_cast<std::streamsize>(input.size()));
    std::string problem;
    auto *x = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("jmidifile")));
    auto *back = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("jmidifile")));
    // The parity of the input's length picks the setting, so the same input repeats the same run:
    // 7 bytes pass 1, 8 bytes pass 0. Only x is told.
    midifile_call(x, "includemeta", midifile_word(input.size() % 2));
    const long read = midifile_call(x, "read", const_cast<char *>(in.c_str()), midifile_word(0));
    if (read != 0 && read != -1) {
        problem = "read answered neither 0 nor -1";
    } else if (read == 0) {
        for (long type : {0L, 1L}) {
            if (midifile_call(x, "write", const_cast<char *>(out.c_str()), midifile_word(0), midifile_word(type)) != 0)
                problem = "a file that was read could not be written";
            else if (midifile_call(back, "read", const_cast<char *>(out.c_str()), midifile_word(0)) != 0)
                problem = "a written file could not be read";
            else if (type == 0 && channel_events(back) != channel_events(x))
                problem = "a type 0 file written and read again lost or gained events";
        }
    }
    // Failures are kept in problem instead of returned early, so every outcome reaches this
    // cleanup.
    object_free(back);
    object_free(x);
    std::filesystem::remove(in);
    std::filesystem::remove(out);
    return problem;
}

}  // namespace vorl::fuzz
