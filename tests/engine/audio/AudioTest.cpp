/*
 * Checks audio sources, clips and the shared music stream against SDL_mixer running on SDL's dummy
 * driver, so no sound hardware is needed. The fixture opens the device, makes tone clips in memory
 * and answers clip names from a map. Tests then play sources as effects, which get their own
 * channels, or as music, where one stream passes between sources. Mixer calls confirm what is
 * really heard, while IsPlaying tells what a source believes. The last tests take the device away
 * or open a package of real sound files.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/assets/Package.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicStream.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// A mono 16-bit WAV file of `seconds` of a quiet tone.
std::string MakeWav(float seconds, int rate = 22050) {
    // Two bytes per sample decide the sizes below: 3 s at 22050 gives 66150 samples and 132300
    // bytes of data.
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::string out;
    // WAV stores numbers with the lowest byte first, so the bytes are written by shifting and do
    // not depend on the machine. 22050 is 0x5622 and comes out as 22 56 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // This size leaves out the "RIFF" tag and itself: the header has 44 bytes, so 36 of them are
    // counted plus the data.
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16);
    // The format fields follow in fixed order: plain PCM, one channel, sample rate, bytes per
    // second, bytes per sample frame, bits per sample. They must agree with each other, so a
    // change to stereo would touch several of them.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    // The value passes through int16_t first because turning a negative floating-point number
    // straight into an unsigned type is undefined. As bits, -800 becomes 64736, which is the
    // sample a reader expects.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(800 * std::sin(i * 0.05))));
    return out;
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads this variable when audio starts, so it has to be set before Init.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        World::Reset();
        Log::Clear();
        ASSERT_TRUE(AudioSystem::Init());
        // Clips are made after Init, because a clip made without a device has no decoded chunk to
        // play.
        long1 = AudioClip::FromBytes("Long1", MakeWav(3));
        long2 = AudioClip::FromBytes("Long2", MakeWav(3));
        ASSERT_TRUE(long1 && long2);
        // The function captures the fixture and looks in the map at each call, so a test can add a
        // clip later and have it found. TearDown removes it again.
        AudioClip::SetSource([this](const std::string& name) -> std::shared_ptr<AudioClip> {
            auto it = catalogue.find(name);
            return it == catalogue.end() ? nullptr : it->second;
        });
        catalogue["BgmMain"] = long1;
    }
    void TearDown() override {
        // Sources go first, then the clips they played, and the mixer is closed last, so that
        // clips are normally let go while it is still open.
        World::Reset();
        AudioClip::SetSource(nullptr);
        long1.reset();
        long2.reset();
        catalogue.clear();
        AudioSystem::Shutdown();
    }
    AudioSource* MakeSource(const std::string& name, bool music) {
        auto* s = Node::Create(name)->AddComponent<AudioSource>();
        // Play on awake is switched off so that a test alone decides when a sound begins.
        s->SetPlayOnAwake(false);
        s->SetMusic(music);
        return s;
    }

    std::shared_ptr<AudioClip> long1, long2;
    std::map<std::string, std::shared_ptr<AudioClip>> catalogue;
};

// Plays, pauses, resumes and stops as an effect and as music.
class AudioStates : public AudioTest, public ::testing::WithParamInterface<bool> {};

}  // namespace

// The same steps run once as an effect and once as music, since the two take different ways
// through the mixer but must look alike to the caller. Paused counts as not playing, and Stop also
// clears a pause.
TEST_P(AudioStates, PlayPauseUnPauseStop) {
    AudioSource* s = MakeSource("Source", GetParam());
    s->SetClip(long1);
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FALSE(s->IsPaused());
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FALSE(s->IsPaused());
    // Play from a pause starts afresh.
    s->Play();
    s->Pause();
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    // Hiding the node stops the sound.
    s->GetNode()->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
}

// The function replaces the index in the test names with "Effect" or "Music", so a failure says
// which kind broke.
INSTANTIATE_TEST_SUITE_P(EffectAndMusic, AudioStates, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Music" : "Effect"; });

// The mixer has a single music stream, so a source may be playing without being the owner that is
// heard. Stopping the owner hands the stream to the music still running, and stopping that one
// ends it.
TEST_F(AudioTest, ASecondMusicSourceTakesTheStreamOver) {
    AudioSource* main = MakeSource("Main", true);
    AudioSource* sub = MakeSource("Sub", true);
    main->SetClip(long1);
    sub->SetClip(long2);
    main->Play();
    sub->Play();
    EXPECT_EQ(MusicStream::Owner(), sub);
    EXPECT_TRUE(sub->IsPlaying());
    EXPECT_TRUE(main->IsPlaying()) << "the other music goes on unheard";
    // When the music heard stops, the other is heard again.
    sub->Stop();
    EXPECT_EQ(MusicStream::Owner(), main);
    EXPECT_TRUE(Mix_PlayingMusic());
    main->Stop();
    EXPECT_EQ(MusicStream::Owner(), nullptr);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(AudioTest, CrossFadingMusicPassesTheStreamHalfWay) {
    AudioSource* main = MakeSource("Main", true);
    AudioSource* sub = MakeSource("Sub", true);
    main->SetClip(long1);
    sub->SetClip(long2);
    main->Play();
    sub->SetVolume(0);
    sub->Play();
    EXPECT_EQ(MusicStream::Owner(), main) << "a silent newcomer is not heard yet";
    // The louder source should own the stream, and at 0.5 each it goes to sub. The mixer column is
    // the owner's volume times 128, rounded: 0.8 gives 102.4 and so 102, while 0.6 gives 76.8 and
    // so 77.
    const struct {
        float main, sub;
        const AudioSource* heard;
        int mixer;
    } steps[] = {{0.8f, 0.2f, main, 102},
                 {0.5f, 0.5f, sub, 64},
                 {0.2f, 0.8f, sub, 102},
                 {0.6f, 0.4f, main, 77},
                 {1.0f, 0.0f, main, 128}};
    for (const auto& step : steps) {
        main->SetVolume(step.main);
        sub->SetVolume(step.sub);
        EXPECT_EQ(MusicStream::Owner(), step.heard) << step.main;
        // Passing -1 asks for the music volume without changing it.
        EXPECT_EQ(Mix_VolumeMusic(-1), step.mixer) << step.main;
    }
    // Pausing the music heard lets the other be heard; resuming takes the stream back.
    main->Pause();
    EXPECT_EQ(MusicStream::Owner(), sub);
    EXPECT_TRUE(main->IsPaused());
    main->UnPause();
    EXPECT_EQ(MusicStream::Owner(), main);
    EXPECT_TRUE(main->IsPlaying());
}

// Both sources share one clip, so stopping the first must act on its channel and not on the clip.
TEST_F(AudioTest, EffectsPlayTogetherOnTheirOwnChannels) {
    AudioSource* a = MakeSource("A", false);
    AudioSource* b = MakeSource("B", false);
    a->SetClip(long1);
    b->SetClip(long1);
    a->Play();
    b->Play();
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    a->Stop();
    EXPECT_TRUE(b->IsPlaying());
}

TEST_F(AudioTest, VolumeIsClampedAndMuteSilencesWithoutStopping) {
    AudioSource* s = MakeSource("Music", true);
    s->SetClip(long1);
    // NaN fails every comparison, so a plain clamp could let it through; it has to come out as 0.
    // The last case leaves the volume at 0.8, which the mixer check after Play relies on.
    const struct {
        float in, out;
    } cases[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::nanf(""), 0.0f}, {0.8f, 0.8f}};
    for (auto c : cases) {
        s->SetVolume(c.in);
        EXPECT_FLOAT_EQ(s->Volume(), c.out) << c.in;
    }
    s->Play();
    EXPECT_EQ(Mix_VolumeMusic(-1), 102);  // 0.8 of the mixer's 128
    s->SetMute(true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(s->IsPlaying());
    s->SetMute(false);
    s->SetVolume(0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
}

TEST_F(AudioTest, AShortEffectEndsByItself) {
    AudioSource* s = MakeSource("Beep", false);
    s->SetClip(AudioClip::FromBytes("Beep", MakeWav(0.05f)));
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    // The mixer plays in real time on its own thread, so the test polls. It gives up after 300
    // waits of 10 ms, about 3 s, for a tone of 0.05 s.
    for (int i = 0; i < 300 && s->IsPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(s->IsPlaying());
}

// FromBytes gives null for text that is no sound, for no bytes at all and for a header cut short.
// The 20 bytes kept of the last one end just before the first format field.
TEST_F(AudioTest, BrokenAndMissingClipsAreLoggedAndSilent) {
    EXPECT_EQ(AudioClip::FromBytes("Broken", "this is not a sound file"), nullptr);
    EXPECT_TRUE(Log::Contains("Audio clip 'Broken' could not be decoded"));
    EXPECT_EQ(AudioClip::FromBytes("Empty", ""), nullptr);
    EXPECT_TRUE(Log::Contains("Audio clip 'Empty' is empty"));
    // A file cut off inside its header.
    EXPECT_EQ(AudioClip::FromBytes("Cut", MakeWav(1).substr(0, 20)), nullptr);

    AudioSource* s = MakeSource("Source", false);
    s->SetClipName("Nope");
    s->Play();
    // A second try at the same missing name must not log again, though the name is still looked up
    // on later plays, as the next step shows.
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(Log::Count("Audio clip 'Nope' was not found"), 1);
    // A clip the catalogue can give later is found then.
    catalogue["Nope"] = long2;
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
}

// The name "BgmMain" is resolved through the fixture's map and gives the very same clip object.
// The volume of 1.7 is clamped to 1 on this path as well.
TEST_F(AudioTest, LayoutFieldsAndClipFromTheProvider) {
    Node* root = LayoutLoader::InstantiateText(
        R"({"name":"Bgm","components":[{"type":"AudioSource","clip":"BgmMain","loop":true,
            "volume":1.7,"playOnAwake":true,"music":true}]})",
        nullptr, "test");
    ASSERT_NE(root, nullptr);
    auto* s = root->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->Loop());
    EXPECT_TRUE(s->IsMusic());
    EXPECT_FLOAT_EQ(s->Volume(), 1.0f);
    EXPECT_EQ(s->Clip(), long1);
    EXPECT_TRUE(s->IsPlaying()) << "play on awake";
}

TEST_F(AudioTest, WithoutADeviceEverySourceIsSilent) {
    AudioSource* s = MakeSource("Source", true);
    s->SetClip(long1);
    s->Play();
    // The device goes away while the source is playing; from here each call must do nothing
    // quietly. TearDown calls Shutdown a second time, so that has to be harmless too.
    AudioSystem::Shutdown();
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    s->Pause();
    s->UnPause();
    s->SetVolume(0.3f);
    EXPECT_FALSE(s->IsPlaying());
    // Clips made without a device keep their bytes and play nothing.
    auto clip = AudioClip::FromBytes("Later", MakeWav(0.1f));
    EXPECT_NE(clip, nullptr);
    EXPECT_EQ(clip->Chunk(), nullptr);
}

// This stands outside the fixture, whose SetUp insists on a device that opens.
TEST(AudioDevice, AFailingDeviceIsLoggedNotFatal) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string keep = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::Clear();
    EXPECT_FALSE(AudioSystem::Init());
    EXPECT_FALSE(AudioSystem::IsAvailable());
    EXPECT_TRUE(Log::Contains("Audio device could not be opened"));
    AudioSystem::Shutdown();
    // A variable that was not set before is removed rather than set to empty text, so later tests
    // see the environment as it was.
    if (previous)
        setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

// Real files go through the package reader and the decoder here, unlike the tones made in memory.
// One plays as an effect and one as music, so both kinds run at the same time.
TEST_F(AudioTest, ShippedOggSoundsDecodeAndPlay) {
    auto package = Package::Open(std::string(MIMBREL_TEST_DATA_DIR) + "/sounds");
    ASSERT_NE(package, nullptr) << "the sounds package is built with the tests";
    auto effect = AudioClip::FromPackage(*package, "SoundButton");
    auto music = AudioClip::FromPackage(*package, "BgmMain");
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(music, nullptr);
    AudioSource* button = MakeSource("Button", false);
    AudioSource* bgm = MakeSource("Bgm", true);
    button->SetClip(effect);
    bgm->SetClip(music);
    button->Play();
    bgm->Play();
    EXPECT_TRUE(button->IsPlaying());
    EXPECT_TRUE(bgm->IsPlaying());
    EXPECT_EQ(AudioClip::FromPackage(*package, "NoSuchSound"), nullptr);
    EXPECT_TRUE(Log::Contains("Audio clip 'NoSuchSound' is not in package 'sounds'"));
}
