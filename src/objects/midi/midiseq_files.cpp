// midiseq_files.cpp: the sequencer's files: standard MIDI files through its MIDI file object, the text
// form of one message per event (a time in milliseconds, then the event's bytes), and the byte dump of a
// MIDI file in a text window. Reading and writing run on the main thread, where dialogs may open.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_dialog.h"
#include "objects/midi/midiseq.h"
#include "vorl/binbuf.h"
#include "vorl/commonsyms.h"
#include "vorl/dialog.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"
#include "vorl/toolfile.h"

namespace {

constexpr double text_start_tempo = 120;
constexpr short most_atoms_at_once = 4096;  // a message buffer takes at most a short's count of atoms a call

uint32_t midi_type() { return vorl::fourcc("Midi"); }
uint32_t text_type() { return vorl::fourcc("TEXT"); }

bool answered_zero(void *answer) { return reinterpret_cast<intptr_t>(answer) == 0; }
void *as_word(long v) { return reinterpret_cast<void *>(static_cast<intptr_t>(v)); }

bool ends_with(const std::string &text, const char *end)
{
    const std::string e(end);
    return text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

// A MIDI file read into a new MIDI file object replaces the events only when the read succeeds; then the
// file's first tempo, when it has one, becomes the sequence's tempo.
bool read_midi_file(t_midiseq *x, const char *name, short path)
{
    auto *read = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("jmidifile")));
    if (!read || !answered_zero(object_method(read, gensym("includemeta"), as_word(1))) ||
        !answered_zero(object_method(read, gensym("read"), const_cast<char *>(name), as_word(path)))) {
        if (read)
            freeobject(read);
        object_error(&x->ob, "%s: can't open", name);
        return false;
    }
    if (x->midifile)
        freeobject(x->midifile);
    x->midifile = read;
    double first_tempo = 0;
    if (!answered_zero(object_method(read, gensym("getfirsttempoevent"), &first_tempo)) || first_tempo == 0) {
        if (x->overridetempo) {
            x->sequencetempo = text_start_tempo;
            midiseq_override_scale(x);
        } else {
            midiseq_tempo_reset(x);
        }
        return true;
    }
    x->sequencetempo = first_tempo;
    if (!x->overridetempo && first_tempo >= 1)
        midiseq_set_tempo(x, first_tempo);
    return true;
}

bool is_long_atom(const atom &a) { return atom_gettype(&a) == AT_LONG; }

// A text score: messages of a time in milliseconds and the bytes of one event, each ended by a
// semicolon. A message led by anything but an integer ends the reading; an atom in the bytes that is
// no integer ends that event early.
bool read_text_file(t_midiseq *x, const char *name, short path)
{
    binbuf *text = binbuf_new();
    if (!text || binbuf_read(text, name, path, 0) != 0) {
        if (text)
            freeobject(reinterpret_cast<object *>(text));
        object_error(&x->ob, "%s: read failed", name);
        return false;
    }
    if (x->midifile)
        object_method(x->midifile, gensym("clear"));
    object_post(&x->ob, "reading %s", name);
    long type_index = 0;
    long value_offset = 0;
    atom a;
    bool whole = true;
    std::vector<unsigned char> event;
    while (binbuf_getatom(text, &type_index, &value_offset, &a) == 0 && is_long_atom(a)) {
        const double time = static_cast<double>(atom_getlong(&a));
        event.clear();
        bool in_event = true;
        bool ended = false;
        while (binbuf_getatom(text, &type_index, &value_offset, &a) == 0) {
            if (atom_gettype(&a) == AT_SEMICOLON) {
                ended = true;
                break;
            }
            in_event = in_event && is_long_atom(a);
            if (in_event)
                event.push_back(static_cast<unsigned char>(atom_getlong(&a) & 0xFF));
        }
        // A message cut off by the end of the file adds none of its bytes.
        if (!ended) {
            object_error(&x->ob, "bad MIDI file (truncated)");
            whole = false;
            break;
        }
        for (unsigned char byte : event) {
            _midifile_byte b{time, byte};
            if (x->midifile)
                object_method(x->midifile, gensym("addbyte"), &b);
        }
    }
    freeobject(reinterpret_cast<object *>(text));
    if (whole)
        midiseq_tempo_reset(x);
    return true;
}

bool read_by_type(t_midiseq *x, const char *name, short path, uint32_t type)
{
    if (type == midi_type())
        return read_midi_file(x, name, path);
    if (type == text_type())
        return read_text_file(x, name, path);
    return false;
}

// Finds the file on the search path among the two types; false when it is not there.
bool locate(const char *name, char *found, short *path, uint32_t *type)
{
    strncpy_zero(found, name, VORL_PATH_CHARS);
    const uint32_t types[] = {midi_type(), text_type()};
    return locatefile_extended(found, path, type, types, 2) == 0;
}

void midiseq_doread(t_midiseq *x, symbol *, long argc, atom *argv)
{
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    uint32_t type = 0;
    if (argc > 0 && atom_gettype(argv) == AT_SYMBOL) {
        const char *asked = atom_getsym(argv)->name;
        if (!locate(asked, name, &path, &type)) {
            object_error(&x->ob, "could not locate %s", asked);
            return;
        }
    } else {
        const uint32_t types[] = {midi_type(), text_type()};
        if (open_dialog(name, &path, &type, types, 2) != 0)
            return;
    }
    read_by_type(x, name, path, type);
}

// The folder and file name a name to write stands for: a full name's own, else the default folder.
bool target_of(const std::string &name, short *path, char *file)
{
    if (path_getseparator(name.c_str()) != 0)
        return path_frompotentialpathname(name.c_str(), path, file) == 0;
    *path = path_getdefault();
    strncpy_zero(file, name.c_str(), VORL_PATH_CHARS);
    return true;
}

void write_midi_file(t_midiseq *x, std::string name, short path, long type)
{
    if (!ends_with(name, ".mid") && !ends_with(name, ".midi"))
        name += ".mid";
    if (!x->midifile || !answered_zero(object_method(x->midifile, gensym("write"), const_cast<char *>(name.c_str()), as_word(path),
                                            as_word(type ? 1 : 0))))
        object_error(&x->ob, "%s: can't create", name.c_str());
}

// Appends the atoms as one message ended by its semicolon, in pieces a message buffer takes.
void append_message(binbuf *text, std::vector<atom> &atoms)
{
    for (size_t at = 0; at < atoms.size(); at += most_atoms_at_once) {
        const auto count = static_cast<short>(std::min<size_t>(most_atoms_at_once, atoms.size() - at));
        binbuf_append(text, nullptr, count, atoms.data() + at);
    }
    atom end;
    atom_setsym(&end, gensym(";"));
    binbuf_append(text, nullptr, 1, &end);
}

void write_text_file(t_midiseq *x, const char *name, short path)
{
    object_post(&x->ob, "writing: %s", name);
    binbuf *text = binbuf_new();
    if (!text)
        return;
    const int64_t count = midiseq_numevents(x);
    std::vector<atom> atoms;
    for (int64_t i = 0; i < count; ++i) {
        _midifile_event e{};
        if (!midiseq_getevent(x, i, &e) || (e.size > 0 && e.data[0] == 0xFF))
            continue;
        atoms.assign(static_cast<size_t>(e.size) + 1, atom{});
        atom_setlong(&atoms[0], static_cast<int64_t>(e.time));
        for (int64_t b = 0; b < e.size; ++b)
            atom_setlong(&atoms[static_cast<size_t>(b) + 1], e.data[b]);
        append_message(text, atoms);
    }
    binbuf_write(text, name, path, 0);
    freeobject(reinterpret_cast<object *>(text));
}

void midiseq_dowrite(t_midiseq *x, symbol *, long argc, atom *argv)
{
    x->dialogmode = 1;
    char file[VORL_PATH_CHARS] = {};
    short path = 0;
    bool midi = true;
    const long type = argc > 1 ? atom_getlong(argv + 1) : 0;
    if (argc > 0 && atom_gettype(argv) == AT_SYMBOL) {
        const std::string name = atom_getsym(argv)->name;
        const size_t separator = name.find_last_of("/\\:");
        const std::string leaf = separator == std::string::npos ? name : name.substr(separator + 1);
        midi = leaf.find('.') == std::string::npos || ends_with(leaf, ".mid") || ends_with(leaf, ".midi");
        if (!target_of(name, &path, file)) {
            object_error(&x->ob, "%s: can't create", name.c_str());
            x->dialogmode = 0;
            return;
        }
    } else {
        strncpy_zero(file, x->filename ? x->filename->name : "Untitled.mid", VORL_PATH_CHARS);
        const uint32_t types[] = {midi_type(), text_type()};
        uint32_t chosen = midi_type();
        interface_saveas_setselectedtype(midi_type());
        interface_saveas_autoextension(1);
        if (interface_saveasdialog_extended(file, &path, &chosen, types, 2) != 0) {
            x->dialogmode = 0;
            return;
        }
        midi = chosen != text_type();
    }
    if (midi)
        write_midi_file(x, file, path, type);
    else
        write_text_file(x, file, path);
    x->dialogmode = 0;
}

// The bytes of a file as "%d " each, eight to a line.
std::string byte_text(t_toolfile *file)
{
    std::string text;
    int on_line = 0;
    for (long byte = toolfile_getc(file); byte >= 0; byte = toolfile_getc(file)) {
        text += std::to_string(byte) + " ";
        if (++on_line == 8) {
            text += "\n";
            on_line = 0;
        }
    }
    return text;
}

void midiseq_dodump(t_midiseq *x, symbol *, long, atom *)
{
    char name[VORL_PATH_CHARS] = {};
    if (x->filename)
        strncpy_zero(name, x->filename->name, VORL_PATH_CHARS);
    short path = 0;
    uint32_t type = 0;
    const uint32_t types[] = {midi_type()};
    if (open_dialog(name, &path, &type, types, 1) != 0)
        return;
    t_toolfile *file = toolfile_new(name, path, 0);
    if (!file) {
        object_error(&x->ob, "%s: can't open", x->filename ? x->filename->name : name);
        return;
    }
    const std::string text = byte_text(file);
    object_free(&file->ob);
    if (auto *editor = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("jed"))))
        object_method(editor, gensym("inserttext"), const_cast<char *>(text.c_str()), gensym("utf-8"));
}

}  // namespace

long midiseq_locate(t_midiseq *x, symbol *name)
{
    char found[VORL_PATH_CHARS];
    short path = 0;
    uint32_t type = 0;
    if (!locate(name->name, found, &path, &type))
        return 1;
    return read_by_type(x, found, path, type) ? 0 : 1;
}

void midiseq_read(t_midiseq *x, symbol *s, long argc, atom *argv)
{
    defer_low(x, vorl::as_method(midiseq_doread), s, static_cast<short>(argc), argv);
}

void midiseq_write(t_midiseq *x, symbol *s, long argc, atom *argv)
{
    defer_low(x, vorl::as_method(midiseq_dowrite), s, static_cast<short>(argc), argv);
}

void midiseq_dump(t_midiseq *x) { defer_low(x, vorl::as_method(midiseq_dodump), gensym("dump"), 0, nullptr); }
