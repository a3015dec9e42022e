/*
 * Lets many sources play music over the mixer's single stream. Each source's music has an entry
 * with its volume and clock times; Play, Pause, Resume, Stop and SetVolume edit the entries and
 * then call Arbitrate, which picks the one to be heard and records it as `owner`. Unpaused entries
 * off the stream make no sound, but their position goes on by the clock, so they can be taken up
 * later where they would have got to.
 */
#include "engine/audio/MusicStream.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

double MusicStream::Now() {
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

MusicStream::Entry* MusicStream::Find(const AudioSource* source) {
    for (auto& e : entries)
        if (e.source == source) return &e;
    return nullptr;
}

double MusicStream::Position(const Entry& e) {
    return (e.paused ? e.pausedAt : Now()) - e.startedAt;
}

bool MusicStream::Finished(const Entry& e) {
    if (e.loop || e.paused) return false;
    // The stream tells for the music it carries; the others count their time.
    if (e.source == owner) return !Mix_PlayingMusic();
    const double length = e.clip->Music() ? Mix_MusicDuration(e.clip->Music()) : -1.0;
    // Off the stream, music of unknown length (zero or less) does not count as finished.
    return length > 0 && Position(e) >= length;
}

void MusicStream::Play(const AudioSource* source, const std::shared_ptr<AudioClip>& clip,
                       float volume, bool loop) {
    if (!AudioSystem::IsAvailable() || !clip || !clip->Music()) return;
    if (owner == source) {
        // Starting again from the top.
        Mix_HaltMusic();
        // With `owner` left set, Finished would see the halted stream and Arbitrate would drop the
        // new entry as already over.
        owner = nullptr;
    }
    std::erase_if(entries, [&](const Entry& e) { return e.source == source; });
    entries.push_back({source, clip, volume, loop, false, Now(), 0, ++serialCounter});
    Arbitrate();
}

void MusicStream::Pause(const AudioSource* source) {
    Entry* e = Find(source);
    if (!e || e->paused || Finished(*e)) return;
    e->paused = true;
    e->pausedAt = Now();
    Arbitrate();
}

void MusicStream::Resume(const AudioSource* source) {
    Entry* e = Find(source);
    if (!e || !e->paused) return;
    // Moves the start by the time spent paused: started at 10, paused at 14 and resumed at 20
    // gives a start of 16 and a position still at 4.
    e->startedAt += Now() - e->pausedAt;
    e->paused = false;
    Arbitrate();
}

void MusicStream::Stop(const AudioSource* source) {
    if (!Find(source)) return;
    std::erase_if(entries, [&](const Entry& e) { return e.source == source; });
    Arbitrate();
}

void MusicStream::SetVolume(const AudioSource* source, float volume) {
    Entry* e = Find(source);
    if (!e) return;
    e->volume = volume;
    Arbitrate();
}

bool MusicStream::IsPlaying(const AudioSource* source) {
    const Entry* e = Find(source);
    return e && !e->paused && !Finished(*e);
}

bool MusicStream::IsPaused(const AudioSource* source) {
    const Entry* e = Find(source);
    return e && e->paused;
}

void MusicStream::Reset() {
    if (owner) Mix_HaltMusic();
    entries.clear();
    owner = nullptr;
}

void MusicStream::Arbitrate() {
    if (!AudioSystem::IsAvailable()) return;
    std::erase_if(entries, [](const Entry& e) { return Finished(e); });
    const Entry* best = nullptr;
    // The loudest unpaused entry wins, and equal volumes go to the latest Play: at 0.8 each,
    // serial 5 beats serial 3.
    for (const auto& e : entries)
        if (!e.paused && (!best || e.volume > best->volume ||
                          (e.volume == best->volume && e.serial > best->serial)))
            best = &e;
    if (!best) {
        // A paused owner keeps its place on the stream, held.
        const Entry* held = Find(owner);
        if (held && held->paused) {
            Mix_PauseMusic();
            return;
        }
        if (owner) Mix_HaltMusic();
        owner = nullptr;
        return;
    }
    // Sent before the owner check so that a volume change reaches music already on the stream.
    Mix_VolumeMusic(MixerVolume(best->volume));
    if (best->source == owner) {
        if (Mix_PausedMusic()) Mix_ResumeMusic();
        return;
    }
    Mix_HaltMusic();
    owner = nullptr;
    Mix_Music* music = best->clip->Music();
    if (Mix_PlayMusic(music, best->loop ? -1 : 1) != 0) {
        Log::ErrorF("Audio clip '{}' could not be played: {}", best->clip->Name(), Mix_GetError());
        // Copied out because `best` points into `entries`, whose elements erase_if moves.
        const AudioSource* failed = best->source;
        std::erase_if(entries, [&](const Entry& e) { return e.source == failed; });
        return;
    }
    double position = Position(*best);
    const double length = Mix_MusicDuration(music);
    // Time counts on past the end while a loop is unheard, so it is wrapped: 130 s into a 60 s
    // piece resumes at 10 s.
    if (best->loop && length > 0) position = std::fmod(position, length);
    // Music taken up again resumes where it has got to.
    if (position > 0.05) Mix_SetMusicPosition(position);
    owner = best->source;
}

}  // namespace engine
