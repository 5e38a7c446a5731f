// The pools' data: the shipped file loads and has a pool for every tag the game spawns; damaged records are refused
// with the file and the field named.
#include "game/shooting/PoolConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Talvex::Shooting::LoadPoolConfig;
using Talvex::Shooting::PoolConfig;

// Linear search for the first pool with this tag, null when there is none. The pointer goes into
// config.Pools, so it is good only as long as that vector is neither changed nor destroyed.
const Talvex::Shooting::Pool* Find(const PoolConfig& config, const std::string& tag)
{
    for (const auto& pool : config.Pools)
        if (pool.tag == tag) return &pool;
    return nullptr;
}

TEST(PoolConfigTest, ShippedDataHasAPoolForEveryTagTheGameSpawns)
{
    PoolConfig config;
    std::string error;
    ASSERT_TRUE(LoadPoolConfig(std::string(MR_SOURCE_DATA_DIR) + "/pools.json", config, error)) << error;

    // Ten fixed tags here, and the loop below adds levels 0 to 12, so 23 tags are looked up.
    std::vector<std::string> tags = {"PlayerBullet",  "EnemyBullet", "GateHitVFX", "LeafExplosion", "LeafExplosionBig",
                                     "CoinCollectFX", "CoinDropFX",  "Coin",       "Collectable",   "VIPCollectable"};
    // Level 0 is the element of an empty assembly slot.
    for (int level = 0; level <= 12; ++level)
        tags.push_back("QueueBulletLevel_" + std::to_string(level));
    for (const std::string& tag : tags) {
        const auto* pool = Find(config, tag);
        // The assertion ends the test on a null result, before the size is read through the
        // pointer.
        ASSERT_NE(pool, nullptr) << tag;
        EXPECT_GT(pool->size, 0) << tag << " is spawned every run; its copies are made up front";
    }
}

struct DamagedCase
{
    const char* name;
    const char* text;
    // Text the error has to contain. Records are counted from 0, so a repeated tag is reported at
    // the second record, 'Pools[1].tag'.
    const char* field;
};

class DamagedPoolData : public ::testing::TestWithParam<DamagedCase>
{};

TEST_P(DamagedPoolData, IsRefusedNamingFileAndField)
{
    // The case name is part of the file name, so the cases do not write over each other's file in
    // the shared temp directory.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / (std::string("pools_") + GetParam().name + ".json");
    // The stream is a temporary: it closes at the end of this statement, so the text is on disk
    // before the load reads it.
    std::ofstream(file) << GetParam().text;
    PoolConfig config;
    // Filled before the load, so a refused file that cleared or partly replaced the record would
    // show in the checks below.
    config.Pools.push_back({"Kept", "KeptTemplate", 1});
    std::string error;

    EXPECT_FALSE(LoadPoolConfig(file, config, error));

    // rfind with start position 0 can match only at the very front, so this checks that the
    // message begins with the path.
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
    ASSERT_EQ(config.Pools.size(), 1u) << "the loaded record stays as it was";
    EXPECT_EQ(config.Pools[0].tag, "Kept");
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    Records, DamagedPoolData,
    ::testing::Values(
        DamagedCase{"EmptyTag", R"({"Pools":[{"tag":"","templateObject":"T","size":1}]})", "'Pools[0].tag'"},
        DamagedCase{
            "TwiceTheSameTag",
            R"({"Pools":[{"tag":"A","templateObject":"T","size":1},{"tag":"A","templateObject":"T","size":1}]})",
            "'Pools[1].tag'"},
        DamagedCase{"NoTemplate", R"({"Pools":[{"tag":"A","size":1}]})", "'Pools[0].templateObject'"},
        DamagedCase{"NegativeSize", R"({"Pools":[{"tag":"A","templateObject":"T","size":-1}]})", "'Pools[0].size'"},
        DamagedCase{"SizeNotANumber", R"({"Pools":[{"tag":"A","templateObject":"T","size":"many"}]})", "size"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
