#pragma once

#include <memory>
#include <vector>

namespace engine {

class AudioSource;
class AudioClip;

// The audio device and the mixer's effect channels (music goes through MusicStream). The app opens
// it once at start and closes it at quit. When the device cannot be opened that is logged once and
// every audio source stays silent; nothing else changes.
class AudioSystem {
  public:
    // Opens the audio device and the mixer (OGG and WAV). Returns false (logged) on failure.
    static bool Init();
    // Stops every sound and closes the device. Safe to call when Init failed or never ran.
    static void Shutdown();
    // True between a successful Init and Shutdown.
    static bool IsAvailable() { return available; }

    // Internal, for audio sources: plays `clip` on a free channel for `owner` at `volume`
    // (0..1), looping for ever or once. Returns the channel, or -1 when nothing plays.
    static int PlayEffect(const AudioSource* owner, AudioClip& clip, float volume, bool loop);
    // Internal: true when `channel` still belongs to `owner`.
    static bool OwnsChannel(const AudioSource* owner, int channel);
    // Internal: a source gives up its channel and its music (when it is destroyed).
    static void Release(const AudioSource* owner);
    // Internal: clips register so that their decoded forms go before the device closes.
    static void Track(const std::shared_ptr<AudioClip>& clip);

  private:
    static inline bool available = false;
    static inline bool openedSubsystem = false;
    static inline std::vector<const AudioSource*> channelOwners;
    static inline std::vector<std::weak_ptr<AudioClip>> clips;
};

}  // namespace engine
