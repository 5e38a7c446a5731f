// The shipped upgrade tables and the loader's refusal of damaged ones.
#include "UpgradeTestSupport.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include <unistd.h>

using Talvex::Merge::LoadUpgradeConfig;
using Talvex::Merge::UpgradeConfig;
using namespace upgrades_test;

namespace {

// Loads upgrade tables from JSON and checks both the shipped numbers and the loader's error
// messages. The shipped file is compared with written-out price lists and linear coefficient
// formulas. The damaged files are made from one small valid text by changing a single thing,
// written to a temporary directory and loaded over a config that already holds one table, which
// shows whether a failed load leaves it untouched. Two more tests cover a missing file and the
// undamaged text itself.
const std::vector<UpgradeStat>& Table(const UpgradeConfig& config, UpgradeType type)
{
    return config.upgradeDictionary[type];
}

TEST(UpgradeConfigFile, ShippedTablesHoldTheDesignedCurves)
{
    UpgradeConfig config;
    std::string error;
    ASSERT_TRUE(LoadUpgradeConfig(MR_SOURCE_DATA_DIR "/upgrades.json", config, error)) << error;

    const auto& speed = Table(config, UpgradeType::AttackSpeed);
    ASSERT_EQ(speed.size(), 25u);
    // There are 24 prices for 25 levels: the loop checks the coefficient of the last row, but not
    // its price.
    const std::vector<float> speedPrices{60,  70,  80,  95,  110, 125, 145, 170,  195,  230,  265,  305,
                                         355, 415, 480, 555, 645, 750, 870, 1005, 1170, 1355, 1570, 1825};
    for (std::size_t i = 0; i < speed.size(); ++i) {
        // Coefficients are compared with a tolerance because 1.20 and 0.06 have no exact float
        // form. The last one is 1.20 + 0.06 x 24 = 2.64. Prices are whole numbers and are compared
        // exactly.
        EXPECT_NEAR(speed[i].Coef, 1.20f + 0.06f * i, 1e-4f) << "AttackSpeed level " << i + 1;
        if (i < speedPrices.size()) {
            EXPECT_EQ(speed[i].Price, speedPrices[i]) << "AttackSpeed level " << i + 1;
        }
    }

    const auto& range = Table(config, UpgradeType::AttackRange);
    ASSERT_EQ(range.size(), 15u);
    const std::vector<float> rangePrices{50, 60, 70, 85, 105, 125, 150, 180, 215, 260, 310, 370, 445, 535};
    for (std::size_t i = 0; i < range.size(); ++i) {
        // The step 0.75 takes the range from 10 at level 1 to 20.5 at level 15.
        EXPECT_NEAR(range[i].Coef, 10.0f + 0.75f * i, 1e-4f) << "AttackRange level " << i + 1;
        if (i < rangePrices.size()) {
            EXPECT_EQ(range[i].Price, rangePrices[i]) << "AttackRange level " << i + 1;
        }
    }

    const auto& year = Table(config, UpgradeType::Year);
    // Prices run from 25 to 25 + 3 x 88 = 289. Coefficients are left out here;
    // SetUpgradeCoefficients can rewrite them for this kind.
    ASSERT_EQ(year.size(), 89u);
    for (std::size_t i = 0; i < year.size(); ++i)
        EXPECT_EQ(year[i].Price, 25.0f + 3.0f * i) << "Year " << i + 1;

    const auto& bullets = Table(config, UpgradeType::AddBullet);
    const std::vector<float> bulletPrices{20, 25, 30, 35, 40, 50, 60, 70, 80, 90, 100, 110};
    // Unlike the other lists, this one has a price for the last row too, since AddBullet can be
    // bought past its table and the formula starts from that row.
    ASSERT_EQ(bullets.size(), bulletPrices.size());
    for (std::size_t i = 0; i < bullets.size(); ++i)
        EXPECT_EQ(bullets[i].Price, bulletPrices[i]);

    const auto& slots = Table(config, UpgradeType::Slot);
    ASSERT_EQ(slots.size(), 6u);
    const std::vector<float> slotPrices{120, 300, 600, 1000, 1500};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].Coef, 3.0f + i);
        if (i < slotPrices.size()) {
            EXPECT_EQ(slots[i].Price, slotPrices[i]);
        }
    }
}

// Holds plain pointers, so texts built at run time must outlive the tests. The strings passed
// through c_str() below are namespace-scope constants for that reason.
struct BadFileCase
{
    const char* name;
    const char* text;
    const char* expected; // part of the one-line error after the file name
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the bytes
// of the struct.
void PrintTo(const BadFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class BadUpgradeFile : public ::testing::TestWithParam<BadFileCase>
{
protected:
    void SetUp() override
    {
        // The case name and process id keep test processes that run at the same time out of each
        // other's directories.
        dir = std::filesystem::temp_directory_path() /
              ("mr-upgrades-" + std::string(GetParam().name) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// A well-formed table, with one kind's rows replaced by the case.
std::string FileWith(const std::string& yearRows, const std::string& keys = "[0,1,2,3,4]")
{
    const std::string one = R"({"data":[{"Price":1,"Coef":1}]})";
    return R"({"upgradeDictionary":{"m_keys":)" + keys + R"(,"m_values":[)" + one + "," + one + "," + yearRows + "," +
           one + "," + one + "]}}";
}

// Nine rows, the fewest the loader accepts for Year, as it wants more than eight. The text below
// has eight and so sits just under the limit.
const std::string NineYearRows = R"({"data":[)" + std::string(R"({"Price":1,"Coef":0},)") + R"({"Price":1,"Coef":0},)" +
                                 R"({"Price":1,"Coef":0},{"Price":1,"Coef":0},{"Price":1,"Coef":0},)" +
                                 R"({"Price":1,"Coef":0},{"Price":1,"Coef":0},{"Price":1,"Coef":0},)" +
                                 R"({"Price":1,"Coef":0}]})";
const std::string EightYearRows = R"({"data":[{"Price":1,"Coef":0},{"Price":1,"Coef":0},{"Price":1,"Coef":0},)"
                                  R"({"Price":1,"Coef":0},{"Price":1,"Coef":0},{"Price":1,"Coef":0},)"
                                  R"({"Price":1,"Coef":0},{"Price":1,"Coef":0}]})";

const std::string GoodFile = FileWith(NineYearRows);
const std::string ShortYear = FileWith(EightYearRows);
// Key 3 appears twice and key 4 is absent, while the number of keys still matches the number of
// tables. The expected error is about the absent Slot.
const std::string MissingSlot = FileWith(NineYearRows, "[0,1,2,3,3]");
// Key 9 takes the place of 4, so Slot is absent here too, yet the unknown kind is what must be
// reported.
const std::string UnknownKind = FileWith(NineYearRows, "[0,1,2,3,9]");
// Changes the first price in the text, nine characters long, which belongs to row 0 of the first
// table. That is why the expected error names AttackSpeed[0].
const std::string NegativePrice = [] {
    std::string text = GoodFile;
    text.replace(text.find(R"("Price":1)"), 9, R"("Price":-5)");
    return text;
}();

TEST_P(BadUpgradeFile, IsRefusedWithTheFieldNamed)
{
    const std::filesystem::path file = dir / "upgrades.json";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the loader opens the file.
    std::ofstream(file) << GetParam().text;
    UpgradeConfig config;
    // A table put in beforehand: the count must still be 1 after the refusal, neither cleared nor
    // joined by tables from the bad file.
    config.upgradeDictionary.Set(UpgradeType::Slot, Rows({7}));
    std::string error;

    EXPECT_FALSE(LoadUpgradeConfig(file, config, error));

    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // Nothing of the bad file is kept.
    EXPECT_EQ(config.upgradeDictionary.Count(), 1u);
}

// The case names become test names and directory names, so they must be unique and purely
// alphanumeric. PriceIsText holds one kind only, yet its error must concern the price and not the
// absent kinds.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadUpgradeFile,
    ::testing::Values(
        BadFileCase{"NotJson", "{\"upgradeDictionary\":", "malformed JSON"},
        BadFileCase{"Empty", "{}", "'upgradeDictionary': no table for AttackSpeed (0)"},
        BadFileCase{"ShortYear", ShortYear.c_str(), "'upgradeDictionary.Year': needs more than 8 levels, has 8"},
        BadFileCase{"MissingSlot", MissingSlot.c_str(), "'upgradeDictionary': no table for Slot (4)"},
        BadFileCase{"UnknownKind", UnknownKind.c_str(), "'upgradeDictionary': unknown upgrade kind 9"},
        BadFileCase{"NegativePrice", NegativePrice.c_str(), "'upgradeDictionary.AttackSpeed[0].Price'"},
        BadFileCase{"PriceIsText", R"({"upgradeDictionary":{"m_keys":[0],"m_values":[{"data":[{"Price":"x"}]}]}})",
                    "Price"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(UpgradeConfigFile, MissingFileIsReported)
{
    UpgradeConfig config;
    std::string error;
    EXPECT_FALSE(LoadUpgradeConfig("/nonexistent/upgrades.json", config, error));
    EXPECT_EQ(error, "/nonexistent/upgrades.json: cannot be read");
}

// Proves that the text behind the damaged cases is valid by itself, so their refusals come from
// the damage.
TEST(UpgradeConfigFile, GoodMinimalFileLoads)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("mr-upgrades-good-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << GoodFile;
    UpgradeConfig config;
    std::string error;
    // EXPECT rather than ASSERT, so that a failure still reaches the removal of the file below.
    EXPECT_TRUE(LoadUpgradeConfig(file, config, error)) << error;
    EXPECT_EQ(config.upgradeDictionary.Count(), 5u);
    std::filesystem::remove(file);
}

} // namespace
