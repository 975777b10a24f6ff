# One library per folder, from the folder's sources. A folder whose code has
# not been written yet gives an interface library, so that the rest builds.
function(vorlund_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# A deliverable: the folder's main.cpp, built into bin/ under the name the
# programs start each other by. The C++ runtime is linked in, so that a
# program needs only the C library: no dynamic loading of libstdc++ at every
# start and hand-over, and a game directory that runs on a machine with
# another C++ library. A library the code does not call (the maths library,
# which the compiler always names) is not loaded either, and code that
# nothing calls is left out: a smaller program faults fewer pages in at
# every start.
function(vorlund_program name library)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    add_executable(${name} main.cpp)
    target_link_libraries(${name} PRIVATE ${library})
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc -Wl,--as-needed -Wl,--gc-sections)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set_property(GLOBAL APPEND PROPERTY VORLUND_PROGRAMS ${name})
  endif()
endfunction()
