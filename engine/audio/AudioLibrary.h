#pragma once
// Every clip of the audio resource folders ("Audio/SFX", "Audio/Loops"),
// read once when content loads, in sorted file-name order. Clips are named
// by file stem.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Reflect.h needs the full GameObject for its reference codecs.
#include "engine/scene/GameObject.h"
#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"

using ClipRef = std::shared_ptr<const AudioClip>;

class AudioLibrary {
public:
    static constexpr std::string_view FOLDERS[] = {"Audio/SFX", "Audio/Loops"};

    // Reads every folder of FOLDERS; a file that is not a usable WAV is an
    // error "path: reason".
    static void LoadAll(std::vector<std::string>& errors);
    // The clips of one folder, in a fixed (sorted) order; empty if unknown.
    static const std::vector<ClipRef>& Folder(std::string_view folder);
    // The first clip of that exact name, in the order of FOLDERS.
    static ClipRef Find(std::string_view name);
    static void Clear();
};

// An audio clip by name ("door_creak"); an empty string is no clip.
template <>
struct FieldCodec<ClipRef> {
    static void Read(const ContentValue& v, ClipRef& out, Reflector& r);
};
