// Every fuzz target with its seeds and with each input that once broke one of its rules
// (regressions/<target>/), under the normal build: a fault the fuzzer found stays found.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "fuzz/fuzz_target.h"

namespace {

// A function-local static is built on first use, so it exists before any Registration constructor
// in another file adds to it, whatever order the files' statics are initialised in.
std::map<std::string, fuzz::Target>& Targets()
{
    static std::map<std::string, fuzz::Target> targets;
    return targets;
}

// A distinct type, so the catch below takes only broken rules; any other exception still ends the
// test as an error.
struct BrokenRule : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Contents(const std::filesystem::path& file)
{
    // Binary mode hands the target the file's bytes unchanged.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

fuzz::Registration::Registration(const char* name, Target target)
{
    Targets().emplace(name, target);
}

void fuzz::Fail(const char* rule, const char* file, int line)
{
    // Throwing rather than aborting lets the run go on, so every input that breaks a rule is
    // reported.
    throw BrokenRule(std::string(file) + ":" + std::to_string(line) + ": " + rule);
}

TEST(FuzzInputs, SeedsAndFoundFaultsKeepEveryRule)
{
    const std::filesystem::path root = TW_FUZZ_INPUTS;
    ASSERT_FALSE(Targets().empty());
    for (const auto& [name, target] : Targets()) {
        std::size_t inputs = 0;
        for (const char* kind : {"corpus", "regressions"}) {
            const std::filesystem::path folder = root / kind / name;
            // A missing folder is skipped; only the count check below flags a target with no
            // inputs in either folder.
            if (!std::filesystem::is_directory(folder))
                continue;
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                ++inputs;
                try {
                    target(Contents(entry.path()));
                } catch (const BrokenRule& broken) {
                    ADD_FAILURE() << entry.path() << " broke " << broken.what();
                }
            }
        }
        EXPECT_GT(inputs, 0u) << "no seeds for the fuzz target " << name;
    }
}
