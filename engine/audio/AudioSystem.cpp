/*
 * Opens and closes the SDL audio device and shares a fixed set of mixer channels out among audio
 * sources. PlayEffect writes the owner into `channelOwners` when a sound starts and OwnsChannel
 * compares against it, so a source loses its claim once another takes the channel. Shutdown relies
 * on the list filled by Track to free decoded sounds while the mixer is still open.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicStream.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kChannels = 32;

// Maps 0..1 to the mixer's 0..128 with rounding: 0.3 gives 38.4, so 38.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

bool AudioSystem::Init() {
    if (available) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::ErrorF("Audio device could not be opened: {}", SDL_GetError());
        return false;
    }
    openedSubsystem = true;
    // Only a warning, as WAV sounds play without the OGG decoder.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::WarningF("OGG sounds cannot be decoded: {}", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::ErrorF("Audio device could not be opened: {}", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        openedSubsystem = false;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    channelOwners.assign(kChannels, nullptr);
    available = true;
    return true;
}

void AudioSystem::Shutdown() {
    if (available) {
        // Playback ends before the decoded forms are freed. A clip may be listed twice, for its
        // effect and its stream, but ReleaseDecoded nulls both pointers, so each is freed once.
        Mix_HaltChannel(-1);
        MusicStream::Reset();
        for (auto& weak : clips)
            if (auto clip = weak.lock()) clip->ReleaseDecoded();
        Mix_CloseAudio();
        Mix_Quit();
    }
    clips.clear();
    channelOwners.clear();
    available = false;
    if (openedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    openedSubsystem = false;
}

void AudioSystem::Track(const std::shared_ptr<AudioClip>& clip) {
    std::erase_if(clips, [](const auto& w) { return w.expired(); });
    clips.push_back(clip);
}

int AudioSystem::PlayEffect(const AudioSource* owner, AudioClip& clip, float volume, bool loop) {
    if (!available) return -1;
    Mix_Chunk* chunk = clip.Chunk();
    if (!chunk) return -1;
    int channel = -1;
    // Mix_Playing counts a paused channel as busy, so a held effect is not overwritten.
    for (int i = 0; i < static_cast<int>(channelOwners.size()); ++i)
        if (!Mix_Playing(i)) {
            channel = i;
            break;
        }
    if (channel < 0) {
        Log::WarningF("No free audio channel for '{}'", clip.Name());
        return -1;
    }
    Mix_Volume(channel, MixerVolume(volume));
    // The count is of extra repeats: 0 plays once, -1 repeats for ever.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::ErrorF("Audio clip '{}' could not be played: {}", clip.Name(), Mix_GetError());
        return -1;
    }
    channelOwners[channel] = owner;
    return channel;
}

bool AudioSystem::OwnsChannel(const AudioSource* owner, int channel) {
    return available && channel >= 0 && channel < static_cast<int>(channelOwners.size()) &&
           channelOwners[channel] == owner;
}

void AudioSystem::Release(const AudioSource* owner) {
    if (!available) return;
    MusicStream::Stop(owner);
    // The whole table is searched, since a source can still be listed on channels from earlier
    // plays besides its latest one.
    for (size_t i = 0; i < channelOwners.size(); ++i)
        if (channelOwners[i] == owner) {
            Mix_HaltChannel(static_cast<int>(i));
            channelOwners[i] = nullptr;
        }
}

}  // namespace engine
