# Recording a null sink's monitor and measuring what it heard: for the sound
# tests and the sound benchmark, which builds without the tests.
if(NOT TARGET numbrillo_test_feedback)
    add_library(numbrillo_test_feedback STATIC
        ${CMAKE_CURRENT_LIST_DIR}/audio_analysis.h ${CMAKE_CURRENT_LIST_DIR}/audio_analysis.cpp
        ${CMAKE_CURRENT_LIST_DIR}/monitor_recorder.h ${CMAKE_CURRENT_LIST_DIR}/monitor_recorder.cpp)
    target_include_directories(numbrillo_test_feedback PUBLIC ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(numbrillo_test_feedback PUBLIC numbrillo_core)
endif()
