// The libFuzzer side of a fuzz target: one target per program.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_target.h"

namespace {

fuzz::Target registered = nullptr;

} // namespace

fuzz::Registration::Registration(const char* /*name*/, Target target)
{
    registered = target;
}

void fuzz::Fail(const char* rule, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: broken rule: %s\n", file, line, rule);
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    registered(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
