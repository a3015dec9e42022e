#pragma once

#include <functional>
#include <memory>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class Package;

// A sound (OGG or WAV) held as its encoded bytes. It is decoded on first use into either form
// the mixer plays: a short effect decoded whole into memory, or a music stream that reads the
// kept bytes while it plays. Clips are shared between the sources that play them.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
  public:
    // Hands out clips by name (the game's asset catalogue sets it).
    using Source = std::function<std::shared_ptr<AudioClip>(const std::string& name)>;

    // A clip from encoded bytes. With the audio device open the bytes are checked: a clip that
    // does not decode is logged and null is returned. Without a device the bytes are kept as
    // they are (nothing will sound anyway).
    static std::shared_ptr<AudioClip> FromBytes(const std::string& name, std::string bytes);
    // The entry "sounds/<name>.ogg" or "sounds/<name>.wav" of a package, or null (logged).
    static std::shared_ptr<AudioClip> FromPackage(const Package& package, const std::string& name);

    // Sets the provider that Find asks.
    static void SetSource(Source source);
    // The clip of that name from the provider, or null (logged unless `logMissing` is false)
    // when there is none.
    static std::shared_ptr<AudioClip> Find(const std::string& name, bool logMissing = true);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    // The effect form, decoded on first use; null when it does not decode or there is no device.
    Mix_Chunk* Chunk();
    // The stream form, opened on first use; null when it does not open or there is no device.
    _Mix_Music* Music();
    // Frees the decoded forms (the audio system does so before the device closes).
    void ReleaseDecoded();

  private:
    AudioClip(std::string clipName, std::string data);

    std::string name;
    std::string bytes;
    Mix_Chunk* chunk = nullptr;
    _Mix_Music* music = nullptr;
    bool chunkFailed = false;
    bool musicFailed = false;

    static inline Source source;
};

}  // namespace engine
