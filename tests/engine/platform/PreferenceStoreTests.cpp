// Behaviour a preference store has with a file and without one, run both ways (the store on a file is reopened
// wherever the test wants to read what was persisted).
#include "PreferenceTestSupport.h"

#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

using testing::ReadAs;
using testing::SameValue;
using testing::SetValue;

enum class StoreKind
{
    MemoryOnly,
    OnFile,
};

// Each TEST_P below runs once per StoreKind, on a fresh fixture with its own directory. The
// directory is declared before the store, so the store is destroyed first and its file is no
// longer in use when the directory is removed.
class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind>
{
protected:
    void SetUp() override { store = Make(); }

    std::unique_ptr<PreferenceStore> Make()
    {
        // A default-constructed store has no file, so it is the same object that FlushAndReopen
        // later keeps.
        if (GetParam() == StoreKind::MemoryOnly) return std::make_unique<PreferenceStore>();
        return PreferenceStore::Open(directory / "prefs.sqlite3");
    }

    // Flushes and, for a store on disk, reopens it, so that what follows reads what was persisted.
    void FlushAndReopen()
    {
        ASSERT_TRUE(store->Flush());
        if (GetParam() == StoreKind::OnFile) {
            // The old store must be gone before Make opens the same path. Assigning straight from
            // Make would open the second store while the first was still alive, and the test could
            // then read something other than what a fresh start would find.
            store.reset();
            store = Make();
        }
    }

    testing::TempDirectory directory;
    std::unique_ptr<PreferenceStore> store;
};

// One value per type, and a default per type that differs from it.
const PreferenceValue StoredValues[] = {int32_t{42}, 2.5f, std::string("text"), true, int64_t{1} << 40};
// No default equals the stored value of its type, so a read that falls back can't pass for one
// that found the value.
const PreferenceValue Defaults[] = {int32_t{-7}, -1.25f, std::string("default"), false, int64_t{-99}};

TEST_P(PreferenceStoreContract, ValueOfAnotherTypeReadsAsTheDefault)
{
    for (const PreferenceValue& value : StoredValues) {
        // The variant index gives each type its own key, so the five values don't overwrite one
        // another.
        SetValue(*store, "key." + std::to_string(value.index()), value);
    }
    FlushAndReopen();
    for (const PreferenceValue& value : StoredValues) {
        const std::string key = "key." + std::to_string(value.index());
        for (const PreferenceValue& fallback : Defaults) {
            const PreferenceValue read = ReadAs(*store, key, fallback);
            // Five keys read with five defaults make 25 reads, and only the five with matching
            // types return the stored value. The key holding 42 gives 42 for the default -7, but
            // -1.25 for the default -1.25f: nothing is converted.
            const PreferenceValue& expected = fallback.index() == value.index() ? value : fallback;
            EXPECT_TRUE(SameValue(read, expected))
                << key << " holds " << testing::Describe(value) << ", read " << testing::Describe(read);
        }
        // Reads of the wrong type must not have removed the key.
        EXPECT_TRUE(store->HasKey(key));
    }
}

TEST_P(PreferenceStoreContract, AbsentKeyReadsAsTheDefault)
{
    for (const PreferenceValue& fallback : Defaults) {
        EXPECT_TRUE(SameValue(ReadAs(*store, "missing", fallback), fallback));
    }
    EXPECT_FALSE(store->HasKey("missing"));
    // Without an explicit default each getter returns the zero value of its type.
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_FALSE(store->GetBool("missing"));
    EXPECT_EQ(store->GetLong("missing"), 0);
}

TEST_P(PreferenceStoreContract, SetReplacesAValueOfAnotherType)
{
    store->SetInt("slot", 3);
    FlushAndReopen();
    store->SetString("slot", "[1,2,3]");
    EXPECT_EQ(store->GetString("slot"), "[1,2,3]");
    // The earlier 3 must be gone, not hidden behind the string: a leftover int would be returned
    // here instead of -1. The check is repeated after the reopen for the persisted form.
    EXPECT_EQ(store->GetInt("slot", -1), -1);
    FlushAndReopen();
    EXPECT_EQ(store->GetString("slot"), "[1,2,3]");
    EXPECT_EQ(store->GetInt("slot", -1), -1);
}

TEST_P(PreferenceStoreContract, DeleteKeyRemovesOnlyThatKey)
{
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    FlushAndReopen();
    store->DeleteKey("b");
    // Deleting a key that was never set is allowed and must not disturb the keys "a" and "c".
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("b", -1), -1);
    FlushAndReopen();
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c"}));
}

TEST_P(PreferenceStoreContract, DeleteAllKeepsOnlyWhatIsSetAfterIt)
{
    store->SetInt("level", 4);
    store->SetString("board", "{}");
    FlushAndReopen();
    // This value is set after the flush, so DeleteAll faces both persisted entries and one not yet
    // flushed, and has to drop both.
    store->SetLong("coins", 10);
    store->DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    store->SetBool("tutorialDone", true);
    FlushAndReopen();
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"tutorialDone"}));
    EXPECT_TRUE(store->GetBool("tutorialDone"));
}

TEST_P(PreferenceStoreContract, KeysAreSortedAndIncludeUnusualKeys)
{
    // The expected order is by bytes: the empty key first, then "C" (0x43) before "a" (0x61), and
    // the Cyrillic key last because its UTF-8 bytes lie above ASCII. The quote in "a'b" would
    // break a statement that pasted keys into SQL text.
    for (const char* key : {"upgrade.speed", "Coins", "", "ключ", "a'b", "upgrade.damage"})
        store->SetInt(key, 1);
    FlushAndReopen();
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"", "Coins", "a'b", "upgrade.damage", "upgrade.speed", "ключ"}));
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract, ::testing::Values(StoreKind::MemoryOnly, StoreKind::OnFile),
                         [](const auto& test) {
                             return test.param == StoreKind::MemoryOnly ? "MemoryOnly" : "OnFile";
                         });

} // namespace
} // namespace engine
