// The sound generator: pitch, sweeps, envelopes, the peak bound, and the recipe file's checks.
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

using engine::SoundLayer;
using engine::SoundRecipe;
using engine::Synth;

namespace {

constexpr double Rate = engine::AudioClip::SampleRate;

// Upward zero crossings in [from, to) seconds: the frequency of a tone times the span.
int Crossings(const std::vector<float>& s, double from, double to)
{
    int n = 0;
    // The loop starts one sample late because each step looks back at the sample before it.
    for (std::size_t i = std::size_t(from * Rate) + 1; i < std::size_t(to * Rate) && i < s.size(); ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++n;
    return n;
}

float Peak(const std::vector<float>& s, double from, double to)
{
    float peak = 0.0f;
    // The range is cut off at the end of the sound, so a window longer than the sound scans all of
    // it, and an empty one gives 0.
    for (std::size_t i = std::size_t(from * Rate); i < std::size_t(to * Rate) && i < s.size(); ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

SoundRecipe Tone(const char* wave, float from, float to, float duration)
{
    SoundLayer layer;
    layer.Wave = wave;
    layer.From = from;
    layer.To = to;
    layer.Duration = duration;
    layer.Release = 0.01f;
    return SoundRecipe{{layer}};
}

TEST(Synth, TonesSoundAtTheirPitchAndSweepTheWayTheySay)
{
    for (const char* wave : {"sine", "triangle", "square", "saw"}) {
        SCOPED_TRACE(wave);
        // A To of 0 means no sweep: the tone stays at From, so one second holds 440 crossings,
        // give or take those at the two ends.
        const std::vector<float> flat = Synth::Render(Tone(wave, 440.0f, 0.0f, 1.0f));
        ASSERT_EQ(flat.size(), std::size_t(Rate));
        EXPECT_NEAR(Crossings(flat, 0.0, 1.0), 440, 2);
        // An exponential sweep from 200 to 800 Hz crosses 283 Hz at a quarter and 566 Hz at three quarters.
        const std::vector<float> up = Synth::Render(Tone(wave, 200.0f, 800.0f, 1.0f));
        // Each window is 0.1 s long and centred on the quarter, so its count times 10 is the
        // frequency: 200 * 4^0.25 = 283. One crossing is worth 10 Hz, so the tolerance of 15
        // allows a count that is off by one.
        EXPECT_NEAR(Crossings(up, 0.2, 0.3) * 10, 283, 15);
        EXPECT_NEAR(Crossings(up, 0.7, 0.8) * 10, 566, 15);
    }
}

TEST(Synth, EnvelopesStartAndEndAtSilenceAndTheSumIsHeldBelowThePeak)
{
    SoundLayer loud;
    loud.Duration = 0.2f;
    loud.Attack = 0.01f;
    loud.Release = 0.05f;
    loud.Level = 1.0f;
    SoundLayer late = loud;
    // The noise layer runs from 0.1 to 0.3 s and overlaps the first until 0.2 s, where two layers
    // at full level are summed. The length checked below is the end of the later layer.
    late.Start = 0.1f;
    late.Wave = "noise";
    late.From = 2000.0f;
    const std::vector<float> s = Synth::Render(SoundRecipe{{loud, late}});
    ASSERT_EQ(s.size(), std::size_t(0.3 * Rate));
    // The first millisecond is a tenth of the 0.01 s attack, hence the bound of 0.1.
    EXPECT_LT(Peak(s, 0.0, 0.001), 0.1f) << "the attack starts from silence";
    // The last millisecond is a fiftieth of the 0.05 s release, hence 0.02.
    EXPECT_LT(Peak(s, 0.299, 0.3), 0.02f) << "the release ends in silence";
    EXPECT_LE(Peak(s, 0.0, 0.3), Synth::PeakLevel + 1e-6f);
    // The lower bound keeps a silent render from passing the peak check.
    EXPECT_GT(Peak(s, 0.0, 0.3), 0.5f);
    // A decay lowers the tail against the same layer without one.
    SoundLayer decaying = loud;
    decaying.Decay = 0.03f;
    // The reference window of 0.05 to 0.07 s ends before the noise layer starts, so it holds the
    // undecayed first layer alone.
    EXPECT_LT(Peak(Synth::Render(SoundRecipe{{decaying}}), 0.1, 0.12), 0.5f * Peak(s, 0.05, 0.07));
    // Rendering is deterministic, noise included.
    EXPECT_EQ(Synth::Render(SoundRecipe{{loud, late}}), s);
}

class SoundFile : public ::testing::Test
{
protected:
    std::filesystem::path Write(const std::string& text)
    {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Opening it also empties the file, so each case replaces the one
        // before.
        std::ofstream(_file) << text;
        return _file;
    }
    // This also runs after a failed assertion, so no file is left behind.
    void TearDown() override { std::filesystem::remove(_file); }
    std::filesystem::path _file = std::filesystem::temp_directory_path() / "mr_sounds_test.json";
};

TEST_F(SoundFile, BadRecipesNameTheFileAndTheField)
{
    struct Case
    {
        const char* layer;
        const char* field;
    };
    // Where two values clash, the error names the second: Start 3.95 with Duration 0.1 is reported
    // at Duration, and Attack with Release at Release.
    const Case cases[] = {
        {R"({"Wave":"pulse"})", R"(Sounds["Shot"].Layers[0].Wave)"},
        {R"({"Duration":0})", R"(Sounds["Shot"].Layers[0].Duration)"},
        {R"({"Start":3.95,"Duration":0.1})", R"(Sounds["Shot"].Layers[0].Duration)"},
        {R"({"Start":-1})", R"(Sounds["Shot"].Layers[0].Start)"},
        {R"({"From":5})", R"(Sounds["Shot"].Layers[0].From)"},
        {R"({"To":30000})", R"(Sounds["Shot"].Layers[0].To)"},
        {R"({"Attack":0.5})", R"(Sounds["Shot"].Layers[0].Attack)"},
        {R"({"Attack":0.06,"Release":0.06})", R"(Sounds["Shot"].Layers[0].Release)"},
        {R"({"Decay":-0.1})", R"(Sounds["Shot"].Layers[0].Decay)"},
        {R"({"Level":1.5})", R"(Sounds["Shot"].Layers[0].Level)"},
        {R"({"Level":"loud"})", R"(Sounds["Shot"].Layers[0].Level)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        const auto file = Write(std::string(R"({"Sounds":{"Shot":{"Layers":[)") + c.layer + "]}}}");
        engine::SoundRecipes recipes;
        // This entry was there before the load; a loader that cleared or filled the map before
        // checking would lose it or leave it half changed.
        recipes.Sounds["Kept"] = Tone("sine", 440.0f, 0.0f, 0.1f);
        std::string error;
        EXPECT_FALSE(Synth::Load(file, recipes, error));
        // Searching backwards from position 0 can match nowhere but at the start, so this requires
        // the message to begin with the file, then the quoted field.
        EXPECT_EQ(error.rfind(file.string() + ": '" + c.field + "': ", 0), 0u) << error;
        EXPECT_TRUE(recipes.Sounds.contains("Kept")) << "a failed load changes nothing";
    }
    std::string error;
    engine::SoundRecipes recipes;
    // Empty lists are refused at both levels: a sound without layers, and a file without sounds.
    EXPECT_FALSE(Synth::Load(Write(R"({"Sounds":{"Shot":{"Layers":[]}}})"), recipes, error));
    EXPECT_NE(error.find(R"('Sounds["Shot"].Layers': needs at least one layer)"), std::string::npos) << error;
    EXPECT_FALSE(Synth::Load(Write(R"({"Sounds":{}})"), recipes, error));
    EXPECT_NE(error.find("'Sounds': must name at least one sound"), std::string::npos) << error;
}

// Every sound the game names has a recipe in the shipped file; each renders audible, short and within the peak.
TEST(ShippedSounds, LoadAndRenderShortAndBelowThePeak)
{
    engine::SoundRecipes recipes;
    std::string error;
    // The load must succeed before anything else is worth checking, so a failure ends the test
    // here.
    ASSERT_TRUE(Synth::Load(std::filesystem::path(MR_SOURCE_DATA_DIR) / "sounds.json", recipes, error)) << error;
    for (const char* name :
         {"Shot", "Hit", "Kill", "GateGood", "GateBad", "Merge", "Purchase", "Coin", "WeaponChange", "BlockHit", "Win",
          "Lose", "Button", "AnimalHit", "AnimalSingleHit", "AnimalScared", "AnimalDeath", "BushHit", "BushDeath"}) {
        SCOPED_TRACE(name);
        // This must stop the test when the name is missing, because at() throws for an absent key.
        ASSERT_TRUE(recipes.Sounds.contains(name));
        const std::vector<float> s = Synth::Render(recipes.Sounds.at(name));
        // The 4 s window takes in the whole sound, since the last check holds it to 1.5 s.
        EXPECT_GT(Peak(s, 0.0, 4.0), 0.05f);
        EXPECT_LE(Peak(s, 0.0, 4.0), Synth::PeakLevel + 1e-6f);
        EXPECT_LE(s.size(), std::size_t(1.5 * Rate)) << "effects stay short";
    }
}

} // namespace
