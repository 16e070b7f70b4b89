// soundfile_fixture.h: what the audio file tests share: a folder of their own on disk, audio file objects
// driven by method name as the audio engine drives them, files written byte for byte, and sox, Debian's,
// as the independent reader and writer of the files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audiomidi/soundfile/jsoundfile.h"
#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "support/platform/child_process.h"
#include "support/platform/scratch_folder.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {

using SoundBytes = std::vector<unsigned char>;

inline void *sound_word(int64_t v) { return reinterpret_cast<void *>(static_cast<intptr_t>(v)); }

class SoundFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        obex_init();  // the class namespaces
        fileformat_init();
        jsoundfile_initclass();
        char name[VORL_PATH_CHARS] = {};
        ASSERT_EQ(path_frompotentialpathname((scratch_.path() / "any").c_str(), &path_, name), 0);
    }
    void TearDown() override
    {
        for (object *x : made_)
            object_free(x);
    }

    std::string at(const std::string &name) const { return (scratch_.path() / name).string(); }

    void write_bytes(const std::string &name, const SoundBytes &bytes) const
    {
        std::ofstream(at(name), std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    SoundBytes read_bytes(const std::string &name) const
    {
        std::ifstream in(at(name), std::ios::binary);
        return SoundBytes(std::istreambuf_iterator<char>(in), {});
    }

    // A new audio file object, freed by the fixture.
    t_jsoundfile *make()
    {
        auto *x = static_cast<t_jsoundfile *>(object_new(_common_symbols->s_nobox, gensym("jsoundfile")));
        made_.push_back(&x->ob);
        return x;
    }

    // A method called as the engine calls it: by name, with untyped values.
    template <typename... Values>
    static intptr_t call(t_jsoundfile *x, const char *selector, Values... values)
    {
        return reinterpret_cast<intptr_t>(object_method(x, gensym(selector), values...));
    }
    // A method whose arguments include a double, called through its function.
    template <typename Fn, typename... Values>
    static auto call_direct(t_jsoundfile *x, const char *selector, Values... values)
    {
        return as_fn<Fn>(zgetfn(x, gensym(selector)))(x, values...);
    }

    long open(t_jsoundfile *x, const std::string &name, long channels = 0, long blocksize = 0)
    {
        return static_cast<long>(call(x, "open", sound_word(path_), const_cast<char *>(name.c_str()),
                                      sound_word(channels), sound_word(blocksize)));
    }
    void set_rate(t_jsoundfile *x, double rate) { call_direct<void (*)(t_jsoundfile *, double)>(x, "sr", rate); }

    // Writes the interleaved samples into a new file of that type (a four-character code).
    long write_floats(t_jsoundfile *x, const std::string &name, uint32_t type, const std::vector<float> &samples,
                      long channels, long bits, bool floating = false, double rate = 44100)
    {
        open(x, name);
        call(x, "format", sound_word(type));
        set_rate(x, rate);
        return static_cast<long>(call(x, "writefloats", samples.data(), sound_word(static_cast<int64_t>(samples.size()) / channels),
                                      sound_word(channels), sound_word(bits), sound_word(floating)));
    }

    std::vector<float> read_floats(t_jsoundfile *x, uint64_t first, uint64_t frames, long channels)
    {
        std::vector<float> out(frames * static_cast<uint64_t>(channels), -9.0f);
        call(x, "readfloats", out.data(), sound_word(static_cast<int64_t>(first)), sound_word(static_cast<int64_t>(frames)),
             sound_word(channels));
        return out;
    }

    // What `sox --i` says of the file: the option's answer (-r rate, -c channels, -s frames, -b bits,
    // -e encoding), its output trimmed.
    std::string soxi(const std::string &name, const char *option) const
    {
        const ProgramRun run = run_program({"sox", "--i", option, at(name)});
        EXPECT_TRUE(run.succeeded()) << "sox --i " << option << " " << name << ": " << run.output;
        std::string out = run.output;
        while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
            out.pop_back();
        return out;
    }
    // The file's samples as sox decodes them, as 32-bit floats.
    std::vector<float> sox_floats(const std::string &name, const std::vector<std::string> &input_options = {}) const
    {
        std::vector<std::string> args = {"sox"};
        args.insert(args.end(), input_options.begin(), input_options.end());
        args.push_back(at(name));
        for (const char *a : {"-t", "f32", "-e", "floating-point", "-"})
            args.push_back(a);
        const ProgramRun run = run_program(args);
        EXPECT_TRUE(run.succeeded()) << "sox reading " << name;
        std::vector<float> out(run.output.size() / sizeof(float));
        std::memcpy(out.data(), run.output.data(), out.size() * sizeof(float));
        return out;
    }
    // Runs sox to make a file: its arguments after "sox".
    void sox(std::vector<std::string> args) const
    {
        args.insert(args.begin(), "sox");
        const ProgramRun run = run_program(args, {.errors_too = true});
        ASSERT_TRUE(run.succeeded()) << run.output;
    }

    vorl::test::ScratchFolder scratch_{"audiomidi"};
    short path_ = 0;
    std::vector<object *> made_;
};

inline uint32_t sound_type(const char *code)
{
    return uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 | uint32_t(uint8_t(code[2])) << 8 |
           uint8_t(code[3]);
}

}  // namespace vorl::test
