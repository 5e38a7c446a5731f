// Every file of tests/fuzz/corpus/<target>/ through its entry point: the seeds and every crasher the fuzzers found.
#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

class FuzzCorpus : public testing::TestWithParam<fuzz::Target>
{};

TEST_P(FuzzCorpus, ReplaysWithoutABrokenCheck)
{
    const std::filesystem::path dir = std::filesystem::path(MR_FUZZ_CORPUS_DIR) / GetParam().name;
    // A missing or empty folder fails the test, so a target can't pass with nothing replayed.
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes each run replay the files in the same
    // sequence.
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << dir;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A broken FUZZ_CHECK aborts the whole test process, so the files after it don't run. This
        // line sees only the return value, which must be 0.
        EXPECT_EQ(GetParam().entry(bytes.data(), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, testing::ValuesIn(fuzz::Targets),
                         [](const testing::TestParamInfo<fuzz::Target>& target) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores.
                             return std::string(target.param.name);
                         });

} // namespace
