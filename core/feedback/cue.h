#pragma once

// The program's five sound cues. Plain C++: the cue generator, built for the
// build machine, reads this list too, and so does the build
// (cmake/NumbrilloCues.cmake, for the files it makes and the page keeps).

#include <array>
#include <cstddef>
#include <string_view>

// Four for a right answer, one for a wrong one.
enum class Cue { Si1, Si2, Si3, Si4, No };

// Each cue's file in the folder "suoni", in the order of Cue.
inline constexpr std::array<std::string_view, 5> cueFiles = {
    "si1.wav", "si2.wav", "si3.wav", "si4.wav", "no.wav",
};
static_assert(static_cast<std::size_t>(Cue::No) + 1 == cueFiles.size(), "one file per cue");

inline constexpr std::size_t cueCount = cueFiles.size();

inline constexpr std::array<Cue, cueCount> allCues = [] {
    std::array<Cue, cueCount> cues{};
    for (std::size_t i = 0; i < cueCount; ++i)
        cues[i] = static_cast<Cue>(i);
    return cues;
}();

constexpr std::size_t cueIndex(Cue cue)
{
    return static_cast<std::size_t>(cue);
}

constexpr std::string_view cueFile(Cue cue)
{
    return cueFiles[cueIndex(cue)];
}
