# The cues' files, as core/feedback/cue.h lists them for the program:
# NUMBRILLO_CUE_FILES, in the order of Cue.
set(numbrillo_cue_header ${PROJECT_SOURCE_DIR}/core/feedback/cue.h)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${numbrillo_cue_header})
file(READ ${numbrillo_cue_header} numbrillo_cue_text)
string(REGEX MATCH "cueFiles = {([^}]*)}" numbrillo_cue_list "${numbrillo_cue_text}")
string(REGEX MATCHALL "\"[^\"]+\"" NUMBRILLO_CUE_FILES "${CMAKE_MATCH_1}")
list(TRANSFORM NUMBRILLO_CUE_FILES REPLACE "\"" "")
list(LENGTH NUMBRILLO_CUE_FILES numbrillo_cue_count)
if(numbrillo_cue_count EQUAL 0)
    message(FATAL_ERROR "no cue files found in ${numbrillo_cue_header}")
endif()

# Where the build puts them: the folder "suoni" beside the program.
set(NUMBRILLO_CUE_DIR ${CMAKE_BINARY_DIR}/bin/suoni)
