#pragma once

#include <memory>

#include "core/Singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// Plays short sound effects on the audio source of its own object; a new clip replaces the one
// playing. Callers check the saved "sound" option first.
class SoundPlayer : public Singleton<SoundPlayer> {
  public:
    const char* TypeName() const override { return "SoundPlayer"; }

    // The audio source every effect plays on.
    engine::AudioSource* audioSource = nullptr;

    // Singleton wake, then takes the object's audio source (linear roll-off, no play at start).
    void Awake() override;

    void SetAudioClip(std::shared_ptr<engine::AudioClip> clip);
    // Volume clamped to 0..1.
    void SetVolume(float value);
    void SetMute(bool enable);
    // Sets looping, then plays from the start.
    void Play(bool loop);
    void Pause();
    void Stop();
};
