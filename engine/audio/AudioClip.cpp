#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include "engine/assets/Package.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string clipName, std::string data)
    : name(std::move(clipName)), bytes(std::move(data)) {}

AudioClip::~AudioClip() {
    ReleaseDecoded();
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::string& name, std::string bytes) {
    if (bytes.empty()) {
        Log::ErrorF("Audio clip '{}' is empty", name);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip(name, std::move(bytes)));
    if (AudioSystem::IsAvailable()) {
        // Opening the stream reads the header only: a cheap check that the bytes are a sound.
        if (!clip->Music()) return nullptr;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPackage(const Package& package, const std::string& name) {
    auto entry = package.FindEntry("sounds/", name, {".ogg", ".wav"});
    auto bytes = entry ? package.Read(*entry) : std::nullopt;
    if (!bytes) {
        Log::ErrorF("Audio clip '{}' is not in package '{}'", name, package.Name());
        return nullptr;
    }
    return FromBytes(name, std::move(*bytes));
}

void AudioClip::SetSource(Source s) {
    source = std::move(s);
}

std::shared_ptr<AudioClip> AudioClip::Find(const std::string& name, bool logMissing) {
    std::shared_ptr<AudioClip> clip = source ? source(name) : nullptr;
    if (!clip && logMissing) Log::WarningF("Audio clip '{}' was not found", name);
    return clip;
}

Mix_Chunk* AudioClip::Chunk() {
    if (chunk || chunkFailed || !AudioSystem::IsAvailable()) return chunk;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        chunkFailed = true;
        Log::ErrorF("Audio clip '{}' could not be decoded: {}", name, Mix_GetError());
    } else {
        // Decoded forms go before the device closes, whoever still holds the clip.
        AudioSystem::Track(shared_from_this());
    }
    return chunk;
}

Mix_Music* AudioClip::Music() {
    if (music || musicFailed || !AudioSystem::IsAvailable()) return music;
    // The stream reads the kept bytes for as long as it lives.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music) {
        musicFailed = true;
        Log::ErrorF("Audio clip '{}' could not be decoded: {}", name, Mix_GetError());
    } else {
        // Decoded forms go before the device closes, whoever still holds the clip.
        AudioSystem::Track(shared_from_this());
    }
    return music;
}

void AudioClip::ReleaseDecoded() {
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
    chunk = nullptr;
    music = nullptr;
}

}  // namespace engine
