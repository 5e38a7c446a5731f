// The mixer against audio sources of a real engine: levels, pitch, loops, stops, clamping, voice stealing, the
// block renderer's independence from the callback's size, no heap allocation while mixing, and the device's scope.
#include "engine/audio/Mixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using engine::AudioClip;
using engine::AudioSource;
using engine::Mixer;

namespace {

// A clip of equal samples makes the expected output a plain product of the levels, whatever the
// position in the clip.
engine::AudioClipPtr Constant(float value, std::size_t frames, const char* name = "c")
{
    return std::make_shared<const AudioClip>(name, std::vector<float>(frames, value));
}

class MixerTest : public ::testing::Test
{
protected:
    // The mixer is installed after the engine member is built, because a new engine starts on the
    // null device.
    void SetUp() override { engine::AudioDevice::SetCurrent(&mixer); }

    AudioSource& Source(engine::AudioClipPtr clip, float volume = 1.0f)
    {
        auto& source = engine.GetScene().CreateGameObject("voice").AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.SetVolume(volume);
        return source;
    }
    // Left channel of the next `frames` frames (both channels carry the same mono mix; checked once below).
    std::vector<std::int16_t> Pull(int frames)
    {
        // The buffer is filled with 1234 beforehand, so a frame that Render leaves unwritten shows
        // up as a wrong value and cannot pass for silence.
        std::vector<std::int16_t> out(std::size_t(frames) * Mixer::Channels, 1234);
        mixer.Render(out.data(), frames);
        std::vector<std::int16_t> left;
        for (int i = 0; i < frames; ++i) {
            EXPECT_EQ(out[std::size_t(i) * 2], out[std::size_t(i) * 2 + 1]);
            left.push_back(out[std::size_t(i) * 2]);
        }
        return left;
    }

    Mixer mixer; // outlives the engine it is installed in
    engine::Engine engine;
};

TEST_F(MixerTest, AVoiceSoundsAtItsVolumeTimesTheMasterForItsLengthThenStops)
{
    mixer.SetMasterLevel(0.5f);
    Source(Constant(0.8f, 1000), 0.5f).Play();
    EXPECT_EQ(mixer.ActiveVoiceCount(), 1);
    const std::vector<std::int16_t> out = Pull(1200);
    // Sample 0.8 times volume 0.5 times master 0.5 is 0.2 of full scale: 6553.4, rounded to 6553.
    EXPECT_EQ(out[0], std::int16_t(std::lrint(0.2f * 32767.0f)));
    EXPECT_EQ(out[999], out[0]);
    EXPECT_EQ(out[1000], 0) << "silence after the clip, not stale data";
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

TEST_F(MixerTest, PitchLoopAndStopChangeWhatIsHeard)
{
    AudioSource& fast = Source(Constant(0.5f, 1000));
    // At pitch 2 two clip samples are used per output frame, so 1000 samples last 500 frames; 498
    // and 501 lie just either side of the end.
    fast.SetPitch(2.0f);
    fast.Play();
    std::vector<std::int16_t> out = Pull(600);
    EXPECT_NE(out[498], 0);
    EXPECT_EQ(out[501], 0) << "an octave up lasts half as long";

    AudioSource& looped = Source(Constant(0.5f, 100));
    looped.SetLoop(true);
    looped.Play();
    // 5000 frames are fifty passes over the 100-sample clip.
    out = Pull(5000);
    EXPECT_NE(out[4999], 0) << "a loop keeps sounding";
    looped.Stop();
    out = Pull(10);
    EXPECT_EQ(out[0], 0) << "a stop is heard at the next block";
}

TEST_F(MixerTest, ALoudSumIsClampedNeverWrapped)
{
    mixer.SetMasterLevel(1.0f);
    for (int i = 0; i < 4; ++i)
        Source(Constant(0.9f, 100)).Play();
    for (int i = 0; i < 4; ++i)
        Source(Constant(-0.9f, 100, "neg")).Play();
    // Four positive and four negative cancel; then only positives for the second half.
    const std::vector<std::int16_t> out = Pull(10);
    // The eight voices have played 10 of their 100 frames after this pull, so they still cancel
    // when the next four join.
    EXPECT_EQ(out[0], 0);
    for (int i = 0; i < 4; ++i)
        Source(Constant(0.9f, 100)).Play();
    // The four new voices add up to 3.6, far over full scale, which must come out as the largest
    // 16-bit value and not wrap to a negative one.
    EXPECT_EQ(Pull(10)[0], 32767);
}

TEST_F(MixerTest, ReplayingASourceRestartsItsVoiceAndAFullMixerCutsTheFurthestVoice)
{
    AudioSource& again = Source(Constant(0.5f, 1000));
    again.Play();
    Pull(500);
    again.Play();
    EXPECT_EQ(mixer.ActiveVoiceCount(), 1);
    // Without a restart the voice would have had 500 frames left, so sound at frame 899 proves
    // that it went back to the start.
    EXPECT_NE(Pull(900)[899], 0) << "restarted from the beginning";

    AudioSource& oldest = Source(Constant(0.5f, 100000));
    oldest.Play();
    // This uses up the last 100 frames of the first source, leaving the loud voice alone and 100
    // frames ahead of those started next.
    Pull(100);
    for (int i = 1; i < Mixer::MaxVoices; ++i)
        Source(Constant(0.01f, 100000)).Play();
    EXPECT_EQ(mixer.ActiveVoiceCount(), Mixer::MaxVoices);
    // One voice more than fits: the count stays at the maximum, so a playing voice had to give
    // way. Had a quiet one been cut, the sum checked below would be 0.5 + 31 * 0.01 = 0.81 before
    // the master level, not 0.32.
    Source(Constant(0.01f, 100000)).Play();
    EXPECT_EQ(mixer.ActiveVoiceCount(), Mixer::MaxVoices);
    // The loud oldest voice was the one cut: 32 quiet voices remain.
    EXPECT_EQ(Pull(1)[0], std::int16_t(std::lrint(32 * 0.01f * Mixer::DefaultMasterLevel * 32767.0f)));
}

TEST_F(MixerTest, TheOutputDoesNotDependOnTheCallbackSizeAndMixingAllocatesNothing)
{
    // The values climb from 0 to 199/400 and start over every 200 samples, so a slip in the
    // reading position between two calls changes the output. At pitch 1.37 the 3000 samples last
    // about 2190 frames, so the end of the voice is compared as well.
    std::vector<float> ramp(3000);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i % 200) / 400.0f;
    auto clip = std::make_shared<const AudioClip>("ramp", ramp);
    AudioSource& a = Source(clip);
    a.SetPitch(1.37f);
    a.Play();
    std::vector<std::int16_t> whole(2600 * 2);
    mixer.Render(whole.data(), 2600);

    // Playing again puts the same voice back at the start, so both renders cover the same stretch.
    a.Play();
    std::vector<std::int16_t> pieces(2600 * 2);
    // Counting begins after the buffer and the voice are set up, so just the Render calls are
    // measured.
    mr::ResetAllocationCount();
    int done = 0;
    // The sizes add up to 2600 and include one below, at and above 512. The offset is done * 2
    // because each frame holds two samples, and done grows after the call that uses it.
    for (int size : {1, 511, 512, 513, 7, 1000, 56})
        mixer.Render(pieces.data() + done * 2, size), done += size;
    EXPECT_EQ(mr::AllocationCount(), 0);
    EXPECT_EQ(done, 2600);
    EXPECT_EQ(pieces, whole);
}

TEST(AudioDeviceScope, ANewEngineStartsOnTheNullDeviceAndTheBankIsPerGame)
{
    Mixer mixer;
    {
        engine::Engine first;
        engine::AudioDevice::SetCurrent(&mixer);
        EXPECT_STREQ(engine::AudioDevice::Current().Name(), "mixer");
        engine::SoundBank::Current().Add(Constant(0.1f, 10, "Shot"));
        ASSERT_NE(engine::SoundBank::Find(), nullptr);
        EXPECT_NE(engine::SoundBank::Find()->Find("Shot"), nullptr);
        // A clip named without samples plays as the bank's clip of that name.
        auto named = std::make_shared<const AudioClip>("Shot", 0.3f);
        // Ten samples means the bank's clip came back in place of the named one; a name the bank
        // lacks returns the very pointer passed in.
        EXPECT_EQ(engine::SoundBank::Find()->Resolve(named)->Samples().size(), 10u);
        auto other = std::make_shared<const AudioClip>("Unknown", 0.3f);
        EXPECT_EQ(engine::SoundBank::Find()->Resolve(other), other);
    }
    // The mixer is still alive here, so reading the null device shows that the choice of device
    // ended with the first engine.
    engine::Engine second;
    EXPECT_STREQ(engine::AudioDevice::Current().Name(), "null");
    EXPECT_EQ(engine::SoundBank::Find(), nullptr);
}

} // namespace
