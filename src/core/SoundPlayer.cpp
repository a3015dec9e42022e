/*
 * Forwards sound commands to the audio source found on its own node when it wakes. Before that, or
 * when the node has no source, each command does nothing.
 */
#include "core/SoundPlayer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/scene/Node.h"

MIMBREL_REGISTER_COMPONENT(SoundPlayer)

void SoundPlayer::Awake() {
    // Records this object as the shared instance, which the override would otherwise skip.
    Singleton<SoundPlayer>::Awake();
    audioSource = GetNode()->GetComponent<engine::AudioSource>();
    if (audioSource)
        audioSource->SetPlayOnAwake(false);
    else
        engine::Log::WarningF("SoundPlayer on '{}' has no audio source; effects stay silent",
                              GetNode()->Name());
}

void SoundPlayer::SetAudioClip(std::shared_ptr<engine::AudioClip> clip) {
    if (audioSource) audioSource->SetClip(std::move(clip));
}

void SoundPlayer::SetVolume(float value) {
    // For example, 1.5 becomes 1 and -0.2 becomes 0.
    if (audioSource) audioSource->SetVolume(std::clamp(value, 0.0f, 1.0f));
}

void SoundPlayer::SetMute(bool enable) {
    if (audioSource) audioSource->SetMute(enable);
}

void SoundPlayer::Play(bool loop) {
    if (!audioSource) return;
    // Set on every call, so a looping sound does not leave the next effect looping.
    audioSource->SetLoop(loop);
    audioSource->Play();
}

void SoundPlayer::Pause() {
    if (audioSource) audioSource->Pause();
}

void SoundPlayer::Stop() {
    if (audioSource) audioSource->Stop();
}
