#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"

namespace engine {

MIMBREL_REGISTER_COMPONENT(AudioSource)

std::shared_ptr<AudioClip> AudioSource::Clip() {
    if (!clip && !clipLookedUp && !clipName.empty()) {
        clipLookedUp = true;
        clip = AudioClip::Find(clipName);
    }
    return clip;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    if (c == clip) return;
    Stop();
    clip = std::move(c);
    clipName = clip ? clip->Name() : std::string();
    clipLookedUp = true;
}

void AudioSource::SetClipName(const std::string& name) {
    if (clip && clip->Name() == name) return;
    Stop();
    clip.reset();
    clipName = name;
    clipLookedUp = false;
}

void AudioSource::SetVolume(float value) {
    volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    ApplyVolume();
}

bool AudioSource::HoldsOutput() const {
    if (playingMusic) return AudioSystem::MusicOwner() == this;
    return AudioSystem::OwnsChannel(this, channel);
}

void AudioSource::ApplyVolume() const {
    if (!HoldsOutput()) return;
    const int v = static_cast<int>(std::lround(EffectiveVolume() * MIX_MAX_VOLUME));
    if (playingMusic)
        Mix_VolumeMusic(v);
    else
        Mix_Volume(channel, v);
}

void AudioSource::Play() {
    paused = false;
    auto c = Clip();
    if (!c || !AudioSystem::IsAvailable()) return;
    if (music) {
        // Leave any effect channel this source held before switching to the stream.
        if (!playingMusic && AudioSystem::OwnsChannel(this, channel)) Mix_HaltChannel(channel);
        playingMusic = AudioSystem::PlayMusic(this, *c, EffectiveVolume(), loop);
        channel = -1;
        return;
    }
    if (playingMusic && AudioSystem::MusicOwner() == this) Mix_HaltMusic();
    playingMusic = false;
    if (AudioSystem::OwnsChannel(this, channel)) Mix_HaltChannel(channel);
    channel = AudioSystem::PlayEffect(this, *c, EffectiveVolume(), loop);
}

void AudioSource::Pause() {
    if (!HoldsOutput()) return;
    if (playingMusic)
        Mix_PauseMusic();
    else
        Mix_Pause(channel);
    paused = true;
}

void AudioSource::UnPause() {
    if (!HoldsOutput() || !paused) return;
    if (playingMusic)
        Mix_ResumeMusic();
    else
        Mix_Resume(channel);
    paused = false;
}

void AudioSource::Stop() {
    if (HoldsOutput()) {
        if (playingMusic)
            Mix_HaltMusic();
        else
            Mix_HaltChannel(channel);
    }
    channel = -1;
    playingMusic = false;
    paused = false;
}

bool AudioSource::IsPlaying() const {
    if (paused || !HoldsOutput()) return false;
    if (playingMusic) return Mix_PlayingMusic() && !Mix_PausedMusic();
    return Mix_Playing(channel) && !Mix_Paused(channel);
}

bool AudioSource::IsPaused() const {
    return paused && HoldsOutput();
}

void AudioSource::Configure(const nlohmann::json& fields, LayoutBinder&) {
    if (auto name = LayoutBinder::String(fields, "clip"); !name.empty()) SetClipName(name);
    SetVolume(LayoutBinder::Float(fields, "volume", volume));
    mute = LayoutBinder::Bool(fields, "mute", mute);
    loop = LayoutBinder::Bool(fields, "loop", loop);
    playOnAwake = LayoutBinder::Bool(fields, "playOnAwake", playOnAwake);
    music = LayoutBinder::Bool(fields, "music", music);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    AudioSystem::Release(this);
}

}  // namespace engine
