// Connects audio sources to the backend. Sources start voices through it at once;
// at the end of each frame it brings every playing voice's gain in line with its
// source's volume and the listener volume, forgets voices that ended, and lets the
// backend account for the frame's time.
#pragma once

#include <vector>

#include "platform/core/engine.h"

namespace eng {

class AudioBackend;
class AudioSource;

class AudioSystem : public System {
  public:
    // Plays through `backend`, which must outlive the engine.
    explicit AudioSystem(AudioBackend& backend) : backend_(backend) {}
    AudioBackend& backend() { return backend_; }

    // Gains follow volumes; ended voices are dropped.
    void frame_end(Engine& e) override;

    // Used by AudioSource.
    void start(AudioSource& s);
    void stop(AudioSource& s);
    bool playing(const AudioSource& s) const;

    // Sources with a voice now.
    size_t voice_count() const { return playing_.size(); }

  private:
    AudioBackend& backend_;
    std::vector<AudioSource*> playing_;
};

// The current engine's audio system, or nullptr (sources then play silently nowhere).
AudioSystem* audio_system();

}  // namespace eng
