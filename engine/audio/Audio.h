#pragma once
// Choosing where sound goes, and the listener everything is heard through.
//
// The app picks the backend at start: the null one for --headless runs (and tests), the
// device otherwise. The device opens at the first sound; when there is none the game logs
// it once and goes on silently with the null backend.
namespace engine {

class AudioBackend;
class NullAudioBackend;

class Audio {
public:
    static void UseNullBackend();
    static void UseDeviceBackend();
    // The backend voices go to now (opens the device on first use).
    static AudioBackend& Backend();
    // True while sound really reaches a device.
    static bool UsingDevice();
    // The silent backend, which records what was played (whether or not it is the one in use).
    static NullAudioBackend& Null();

    // Everything playing, over every source.
    static int VoiceCount();
    static void StopAll();
};

// Global loudness and pause over every source.
class AudioListener {
public:
    static void SetVolume(float volume);  // 0..1
    static float GetVolume();
    static void SetPause(bool paused);
    static bool IsPaused();
};

}  // namespace engine
