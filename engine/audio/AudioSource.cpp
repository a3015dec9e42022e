/*
 * Turns play, pause, stop and volume requests into calls on either a mixer channel or the shared
 * music stream. Play picks the route from `music` and records it in `playingMusic`, which the
 * later calls follow, so changing `music` mid-sound does not lose hold of what is playing. On the
 * effect route the channel number is only a claim, checked with AudioSystem before use, because a
 * finished effect's channel may go to another source.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicStream.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"

namespace engine {

MIMBREL_REGISTER_COMPONENT(AudioSource)

std::shared_ptr<AudioClip> AudioSource::Clip() {
    // Asked again each time until found (the catalogue may open after the layout was read),
    // logged once.
    if (!clip && !clipName.empty()) {
        clip = AudioClip::Find(clipName, !clipMissingLogged);
        if (!clip) clipMissingLogged = true;
    }
    return clip;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    if (c == clip) return;
    // Stopped before the old clip is let go, since a playing channel reads that clip's decoded
    // samples.
    Stop();
    clip = std::move(c);
    clipName.clear();
}

void AudioSource::SetClipName(const std::string& name) {
    if (clip && clip->Name() == name) return;
    Stop();
    clip.reset();
    clipName = name;
    clipMissingLogged = false;
}

void AudioSource::SetVolume(float value) {
    // std::clamp would let NaN through, so it is turned into silence first.
    volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    ApplyVolume();
}

bool AudioSource::HoldsChannel() const {
    return !playingMusic && AudioSystem::OwnsChannel(this, channel);
}

void AudioSource::ApplyVolume() const {
    if (playingMusic) {
        MusicStream::SetVolume(this, EffectiveVolume());
    } else if (HoldsChannel()) {
        Mix_Volume(channel, static_cast<int>(std::lround(EffectiveVolume() * MIX_MAX_VOLUME)));
    }
}

void AudioSource::Play() {
    auto c = Clip();
    if (!c || !AudioSystem::IsAvailable()) return;
    if (music) {
        // Music starting again keeps its place in the stream's choice; an effect goes first.
        if (!playingMusic) Stop();
        MusicStream::Play(this, c, EffectiveVolume(), loop);
        playingMusic = true;
    } else {
        // Gives up this source's old channel or its place on the music stream first, so a replay
        // does not sound twice.
        Stop();
        channel = AudioSystem::PlayEffect(this, *c, EffectiveVolume(), loop);
    }
}

void AudioSource::Pause() {
    if (playingMusic) {
        MusicStream::Pause(this);
    } else if (HoldsChannel() && Mix_Playing(channel)) {
        // A paused channel still counts as playing to the mixer but a finished one does not, so an
        // effect that has ended is not marked paused.
        Mix_Pause(channel);
        paused = true;
    }
}

void AudioSource::UnPause() {
    if (playingMusic) {
        MusicStream::Resume(this);
    } else if (HoldsChannel() && paused) {
        Mix_Resume(channel);
        paused = false;
    }
}

void AudioSource::Stop() {
    if (playingMusic)
        MusicStream::Stop(this);
    else if (HoldsChannel())
        Mix_HaltChannel(channel);
    channel = -1;
    playingMusic = false;
    paused = false;
}

bool AudioSource::IsPlaying() const {
    if (playingMusic) return MusicStream::IsPlaying(this);
    return HoldsChannel() && !paused && Mix_Playing(channel) && !Mix_Paused(channel);
}

bool AudioSource::IsPaused() const {
    if (playingMusic) return MusicStream::IsPaused(this);
    return paused && HoldsChannel();
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(AudioSource, "",
                      {{"clip", Text},
                       {"volume", Number},
                       {"mute", Bool},
                       {"loop", Bool},
                       {"playOnAwake", Bool},
                       {"music", Bool}})

void AudioSource::Configure(const nlohmann::json& fields, LayoutBinder&) {
    if (auto name = LayoutBinder::String(fields, "clip"); !name.empty()) SetClipName(name);
    SetVolume(LayoutBinder::Float(fields, "volume", volume));
    mute = LayoutBinder::Bool(fields, "mute", mute);
    loop = LayoutBinder::Bool(fields, "loop", loop);
    playOnAwake = LayoutBinder::Bool(fields, "playOnAwake", playOnAwake);
    music = LayoutBinder::Bool(fields, "music", music);
}

void AudioSource::OnEnable() {
    // Runs at each enabling, and OnDisable has stopped the sound by then, so a source switched off
    // and on again starts from the top.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    // Stop leaves this source's address in the channel table. Release wipes it, so a later source
    // created at the same address cannot take the channel for its own.
    AudioSystem::Release(this);
}

}  // namespace engine
