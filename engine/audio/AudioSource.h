#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

// Plays a clip: as a short effect on a mixer channel, or (with `music`) as music on the one
// music stream, which carries the loudest playing music source (a second music source's Play
// takes it over; see MusicStream). Volume is clamped to 0..1; a muted source keeps playing
// silently. Disabling or destroying the source stops it. Without an audio device every call is
// accepted and nothing sounds.
class AudioSource : public Component {
  public:
    const char* TypeName() const override { return "AudioSource"; }

    // The clip; a clip named in a layout is fetched from the clip provider on first use.
    std::shared_ptr<AudioClip> Clip();
    // Sets the clip; a different clip stops what is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Names the clip to fetch from the clip provider when it is first needed.
    void SetClipName(const std::string& name);

    float Volume() const { return volume; }
    void SetVolume(float value);
    bool Mute() const { return mute; }
    void SetMute(bool value);
    bool Loop() const { return loop; }
    // Takes effect at the next Play.
    void SetLoop(bool value) { loop = value; }
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
    // Plays on the music stream instead of an effect channel (takes effect at the next Play).
    bool IsMusic() const { return music; }
    void SetMusic(bool value) { music = value; }

    // Plays the clip from its start (restarting it when it plays already).
    void Play();
    // Holds the sound where it is; UnPause carries on from there.
    void Pause();
    void UnPause();
    // Ends the sound.
    void Stop();
    // True while the clip plays: not paused, not finished (music that another source holds the
    // stream from still plays, unheard).
    bool IsPlaying() const;
    // True while paused (and not stopped since).
    bool IsPaused() const;

    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // True when this source's effect still holds its channel.
    bool HoldsChannel() const;
    // Sends the current volume and mute to the channel or stream.
    void ApplyVolume() const;
    float EffectiveVolume() const { return mute ? 0.0f : volume; }

    std::shared_ptr<AudioClip> clip;
    std::string clipName;
    bool clipMissingLogged = false;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;
    bool music = false;
    // The channel of the effect last played, or -1.
    int channel = -1;
    // Whether the sound last started is music.
    bool playingMusic = false;
    // Whether the effect on `channel` is paused.
    bool paused = false;
};

}  // namespace engine
