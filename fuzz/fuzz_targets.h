// fuzz_targets.h: the fuzz targets of the parsers of stored and typed text, and of image and SVG data.
// Each entry takes any bytes, brings the kernel up once per process and must neither crash, leak nor
// hang; it answers what went wrong that is not a crash (a value that does not survive being written
// and read back), or an empty text. libFuzzer drives each entry in its own program in the fuzz build;
// the replay tests run the seed corpora (tests/data/fuzz/<name>/) through the same entries in the
// ordinary build.
#pragma once

#include <span>
#include <string>

namespace vorl::fuzz {

using Bytes = std::span<const unsigned char>;

// The kernel as the parsers need it: symbols, classes and objects, the converter of character sets,
// the JSON classes and the XML node classes. Only the first call does anything.
void kernel_up();

// JSON text through the reader; what parses is written and read back until the text settles.
std::string json(Bytes input);
// Typed text through the atom lexer: the first byte picks the lexer (bit 5: the old one) and its
// flags (bits 0 to 4), the rest is the text. The atoms are printed for display and as message text;
// with the new lexer and no flags, the message text read and printed again must settle.
std::string atom_text(Bytes input);
// Message text into a message buffer, where its text read back must settle, and appended to one.
std::string message_text(Bytes input);
// A compiled patcher file: read into a message buffer, which, written compiled and read again, must
// hold the same atoms; the same bytes are then evaluated as a compiled file in memory.
std::string compiled_file(Bytes input);
// A patcher file in the older text form, its encoding judged from its bytes; written as a text file
// and read back, its text must settle.
std::string text_file(Bytes input);
// Compressed patcher text, wrapped or headless, decompressed or refused; the text up to its first zero
// byte, compressed in either form, must decompress to itself.
std::string compressed_text(Bytes input);
// The bytes opened as a patcher file by the document loader, and freed; then JSON text that holds a
// patcher dictionary builds a patcher, which is written back; the written dictionary builds a second
// patcher, which must write the same dictionary (origin ids aside).
std::string patcher(Bytes input);
// XML text read into a document, which, written and read back, must give the same tree as the
// writer's layout keeps it (text as trimmed lines, attribute white space as blanks); a document in
// another encoding than UTF-8 is only written.
std::string xml(Bytes input);

// Image data decoded by its content: a decoded image lies within the limits, and the surface made of the
// data draws.
std::string image(Bytes input);
// SVG text read into a handle (or refused), which is drawn.
std::string svg(Bytes input);
// A datagram through an OSC reader, picked by the first byte: a message's arguments, a message with
// its address, or a bundle into a dictionary.
std::string osc(Bytes input);
// A datagram as the parameters' OSC face reads it before it sets anything: whole or refused.
std::string paraminfo_datagram(Bytes input);
// A standard MIDI file read by the MIDI file object (with its meta events when the input's size is odd);
// what reads is written as type 0 and type 1 and must read again, type 0 with as many channel events.
std::string midifile(Bytes input);

struct Target {
    const char *name;
    std::string (*run)(Bytes input);
};

// Every target, by the name of its corpus folder.
std::span<const Target> targets();

}  // namespace vorl::fuzz
