#pragma once

#include <memory>
#include <vector>

namespace engine {

class AudioSource;
class AudioClip;

// The mixer's one music stream shared by every music source. Each source that was told to play
// (and not stopped) keeps playing in time whether or not it is heard; the stream carries the
// loudest of those not paused, the one played last among equals, resumed at the point it has
// reached. So a second music source's Play takes the stream over, and when two sources fade
// into each other the stream passes from one to the other half-way. The point a source has
// reached counts real time since its Play, paused time left out.
class MusicStream {
  public:
    // `source` plays `clip` from its start at `volume` (0..1), once or looping.
    static void Play(const AudioSource* source, const std::shared_ptr<AudioClip>& clip,
                     float volume, bool loop);
    // Holds `source` where it is; Resume carries on from there.
    static void Pause(const AudioSource* source);
    static void Resume(const AudioSource* source);
    // Ends `source`'s music.
    static void Stop(const AudioSource* source);
    // Sets `source`'s volume (0..1; 0 when muted).
    static void SetVolume(const AudioSource* source, float volume);
    // True while `source` plays (heard or not): told to play, not paused, not finished.
    static bool IsPlaying(const AudioSource* source);
    // True while `source` is paused.
    static bool IsPaused(const AudioSource* source);
    // The source the stream carries now, or null.
    static const AudioSource* Owner() { return owner; }
    // Forgets every source and halts the stream (the device closes).
    static void Reset();

  private:
    // One music source's request.
    struct Entry {
        const AudioSource* source;
        std::shared_ptr<AudioClip> clip;
        float volume;
        bool loop;
        bool paused;
        // Real seconds at which the music would have started had it never paused.
        double startedAt;
        double pausedAt;
        unsigned long serial;
    };

    static Entry* Find(const AudioSource* source);
    // Seconds the entry has played.
    static double Position(const Entry& e);
    // True for a non-looping entry that has played to its end.
    static bool Finished(const Entry& e);
    // Gives the stream to the entry that should be heard.
    static void Arbitrate();
    static double Now();

    static inline std::vector<Entry> entries;
    static inline const AudioSource* owner = nullptr;
    static inline unsigned long serialCounter = 0;
};

}  // namespace engine
