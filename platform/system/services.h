#pragma once

namespace platform {

class ModalPrompts;
class SettingsStore;
class FileSystem;
class Drives;
class VolumeWorkers;

// Everything the windows reach of the machine, handed down from start-up so
// that tests can put their own folders, drives and answers in its place.
struct Services {
    ModalPrompts& prompts;
    SettingsStore& settings;
    FileSystem& files;
    Drives& drives;
    // Where file and settings work runs (see asking.h).
    VolumeWorkers& workers;
};

}  // namespace platform
