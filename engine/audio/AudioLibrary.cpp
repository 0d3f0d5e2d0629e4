/*
 * Loads the WAV files of each folder into a list and looks clips up by name for content fields.
 * LoadAll has to run before any field that names a clip is read. Clips are shared, so one that a
 * source still holds outlives Clear or a reload.
 */
#include "engine/audio/AudioLibrary.h"

#include <map>

#include <fmt/format.h>

#include "engine/assets/Content.h"
#include "engine/assets/ContentError.h"
#include "engine/audio/WavReader.h"

namespace {

std::map<std::string, std::vector<ClipRef>, std::less<>>& Folders() {
    static std::map<std::string, std::vector<ClipRef>, std::less<>> folders;
    return folders;
}

}  // namespace

void AudioLibrary::LoadAll(std::vector<std::string>& errors) {
    Clear();
    for (std::string_view folder : FOLDERS) {
        std::vector<ClipRef>& clips = Folders()[std::string(folder)];
        for (const std::string& relative : Content::List(folder, ".wav")) {
            const std::optional<std::string> path = Content::Resolve(relative);
            if (!path) continue;
            std::string error;
            if (ClipRef clip = WavReader::Load(*path, FileStem(relative), error)) {
                clips.push_back(std::move(clip));
            } else {
                // An unusable file is reported and left out; the rest of the folder still loads.
                errors.push_back(ContentErrorIn(*path, error).message);
            }
        }
    }
}

const std::vector<ClipRef>& AudioLibrary::Folder(std::string_view folder) {
    // Gives an unknown folder an empty list to return by reference. References to known folders
    // end with the next Clear or LoadAll.
    static const std::vector<ClipRef> none;
    const auto found = Folders().find(folder);
    return found == Folders().end() ? none : found->second;
}

ClipRef AudioLibrary::Find(std::string_view name) {
    // A linear search. If both folders have a clip of this name, the one in Audio/SFX wins and the
    // other can be reached through Folder.
    for (std::string_view folder : FOLDERS) {
        for (const ClipRef& clip : Folder(folder)) {
            if (clip->Name() == name) return clip;
        }
    }
    return nullptr;
}

void AudioLibrary::Clear() { Folders().clear(); }

void FieldCodec<ClipRef>::Read(const ContentValue& v, ClipRef& out, Reflector& r) {
    if (v.kind != ContentValue::Kind::String) {
        r.Error(v, "expected an audio clip name, as a string");
        return;
    }
    if (v.text.empty()) {
        out = nullptr;
        return;
    }
    // An unknown name leaves the field null rather than at its default, and is reported.
    out = AudioLibrary::Find(v.text);
    if (!out) r.Error(v, fmt::format("no audio clip named \"{}\"", v.text));
}
