// string_fed.h: what the benchmarks of the "string." family share: a box made from its text whose
// outlets go to a sink that takes values by name as a value-aware class does (no conversion), fed a
// registered text by name at its left inlet, with texts for its other inlets set beforehand.
#pragma once

#include <string>

#include "counting_box.h"
#include "value_sink.h"
#include "vorl/inlet.h"
#include "vorl/message.h"
#include "vorl/namedvalue.h"
#include "vorl/outlet.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace vorl::bench {

class Fed {
public:
    Fed(const char *box_text, const std::string &text) : box_(box_text)
    {
        sink_ = value_sink_new();
        for (int64_t n = 0; n < outlet_count(box_.box); ++n) {
            outlet_rm(outlet_nth(box_.box, n), box_.counter);
            outlet_add(outlet_nth(box_.box, n), sink_);
        }
        name_ = nullptr;
        source_ = stringobj_register(&string_new(text.c_str())->ob, &name_);
        atom_setsym(&argument_, name_);
    }
    ~Fed()
    {
        for (int64_t n = 0; n < outlet_count(box_.box); ++n)
            outlet_rm(outlet_nth(box_.box, n), sink_);
        object_free(&sink_->ob);
        object_free(source_);
    }
    Fed(const Fed &) = delete;
    Fed &operator=(const Fed &) = delete;

    // Stores the text at a cold inlet of the box.
    void set(long inlet, const std::string &text)
    {
        _string *s = string_new(text.c_str());
        atom a;
        atom_setobj(&a, &s->ob);
        typedmess(inlet_nth(box_.box, inlet), _common_symbols->s_string, 1, &a);
        object_free(&s->ob);
    }
    void send() { typedmess(box_.box, _common_symbols->s_string, 1, &argument_); }
    object *box() const { return box_.box; }
    long received() const { return sink_->count; }

private:
    CountedBox box_;
    ValueSink *sink_;
    object *source_;
    symbol *name_;
    atom argument_;
};

}  // namespace vorl::bench
