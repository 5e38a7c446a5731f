// The pools' scene data (data/pools.json): per tag, the template its copies are made from and how many are made at
// start. LoadPoolConfig checks it; the templates themselves are registered by the content builders.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Talvex::Shooting {

// One configured pool.
struct Pool
{
    std::string tag;
    // The name of a registered template.
    std::string templateObject;
    int size = 0;

    template <class V> void Fields(V& v)
    {
        v("tag", tag);
        v("templateObject", templateObject);
        v("size", size);
    }
};

struct PoolConfig
{
    std::vector<Pool> Pools;

    template <class V> void Fields(V& v) { v("Pools", Pools); }
};

// Reads and checks the file; on bad data returns false with one line "FILE: 'field': reason" and leaves config as
// it was.
bool LoadPoolConfig(const std::filesystem::path& file, PoolConfig& config, std::string& error);
// The same checks on a record already in memory; error is "'field': reason".
bool ValidatePoolConfig(const PoolConfig& config, std::string& error);

} // namespace Talvex::Shooting
