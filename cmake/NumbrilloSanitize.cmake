# Checked builds, off by default:
#   NUMBRILLO_SANITIZE  AddressSanitizer with LeakSanitizer, and
#                       UndefinedBehaviorSanitizer stopping at its first report,
#                       for the program, the tests and the monkey.
#   NUMBRILLO_FUZZ      the libFuzzer targets (clang only); best together with
#                       NUMBRILLO_SANITIZE.
option(NUMBRILLO_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer" OFF)
option(NUMBRILLO_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(NUMBRILLO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # The sanitizers' options built into every executable, so
    # the program started by the end-to-end scripts has them too.
    set(NUMBRILLO_SANITIZER_DEFAULTS ${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp)
endif()

if(NUMBRILLO_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "NUMBRILLO_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

# Adds the sanitizer defaults to every executable defined under `dir`.
function(numbrillo_sanitizer_defaults dir)
    if(NOT NUMBRILLO_SANITIZER_DEFAULTS)
        return()
    endif()
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_sources(${target} PRIVATE ${NUMBRILLO_SANITIZER_DEFAULTS})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        numbrillo_sanitizer_defaults(${subdir})
    endforeach()
endfunction()
