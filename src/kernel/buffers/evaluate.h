// evaluate.h: the walk that sends the messages of an atom or message buffer. Each message goes to the
// receiver named before it (or given for the first), with dollar arguments replaced; a semicolon ends
// a message and the receiver, a comma only the message. Atom buffers and message buffers report some
// faults in their own words, which a dialect records.
#pragma once

#include <span>

#include "vorl/atom.h"
#include "vorl/object.h"

namespace vorl::buffers {

struct EvalDialect {
    bool numbered_dollar_report;      // "... out of range (%ld)" rather than without the number
    const char *dollar_symbol_report; // the report of a dollar symbol without its argument
    bool typed_zero_placeholders;     // "#i1" and "#f1" to "#i9" and "#f9" become the long and float 0
    bool bad_argument_by_type;        // "bad argument (%d)" with the type, rather than "%s: bad argument"
};

extern const EvalDialect atombuf_dialect;
extern const EvalDialect binbuf_dialect;

// The object an atom names as a receiver, or null after reporting why there is none.
object *receiver_named(const atom &a, std::span<const atom> args);
// The atom a message atom stands for, into out; false (after reporting) for an atom that spoils it.
bool message_atom(const atom &a, std::span<const atom> args, const EvalDialect &dialect, atom &out);
// Reports a message longer than the working list.
void report_overflow();
// Sends the message its atoms make; true with *result set when a method was called.
bool send_message(object *receiver, std::span<atom> message, void **result);

// Evaluates what source hands out (source.next(atom &) answers false at the end), gathering each
// message in work; a message longer than work is reported and skipped. The result of the last method
// called, or null.
template <typename Source>
void *evaluate(Source &source, std::span<const atom> args, object *receiver, const EvalDialect &dialect,
               std::span<atom> work)
{
    void *result = nullptr;
    atom a;
    while (source.next(a)) {
        if (a.type == AT_COMMA)
            continue;
        if (a.type == AT_SEMICOLON) {
            receiver = nullptr;
            continue;
        }
        if (!receiver) {
            receiver = receiver_named(a, args);
            if (!receiver)
                while (source.next(a) && a.type != AT_COMMA && a.type != AT_SEMICOLON) {
                }
            continue;
        }
        std::size_t n = 0;
        bool sound = true;
        bool ended_by_semicolon = false;
        do {
            if (a.type == AT_COMMA || a.type == AT_SEMICOLON) {
                ended_by_semicolon = a.type == AT_SEMICOLON;
                break;
            }
            if (!sound)
                continue;
            if (n == work.size()) {
                report_overflow();
                sound = false;
            } else if (message_atom(a, args, dialect, work[n])) {
                ++n;
            } else {
                sound = false;
            }
        } while (source.next(a));
        if (sound)
            send_message(receiver, work.first(n), &result);
        if (ended_by_semicolon)
            receiver = nullptr;
    }
    return result;
}

}  // namespace vorl::buffers
