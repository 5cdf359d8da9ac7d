// A fuzz target: a function that takes any input to one parser of outside data and
// checks what must hold for it, beyond not crashing (round trips equal, bounded results).
//
// The same target runs in two programs: under libFuzzer (fuzz_main.cpp, built by
// scripts/fuzz.sh), where a failed check ends the run so that the fuzzer keeps the
// input, and in the normal test suite (fuzz_inputs_test.cpp), which feeds every target its
// seeds and the inputs that once found a fault.
#pragma once

#include <string_view>

namespace fuzz {

using Target = void (*)(std::string_view input);

// Reports a broken rule about `input`; never returns to the target.
[[noreturn]] void Fail(const char* rule, const char* file, int line);

// Adds a target under `name`, the name of its folders of kept inputs.
struct Registration {
    Registration(const char* name, Target target);
};

} // namespace fuzz

#define FUZZ_CHECK(rule) ((rule) ? void(0) : ::fuzz::Fail(#rule, __FILE__, __LINE__))

#define FUZZ_TARGET(name)                                                                                              \
    static void FuzzTarget_##name(std::string_view input);                                                             \
    static const ::fuzz::Registration fuzzRegistration_##name(#name, FuzzTarget_##name);                               \
    static void FuzzTarget_##name(std::string_view input)
