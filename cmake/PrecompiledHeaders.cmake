# Precompiled headers: the standard library headers most of the sources
# include, and for the test programs GoogleTest and the shared test fixtures.
# Parsing them is most of a small source's compile time. Every source still
# includes what it uses, so -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds the
# same program without them.
set(VELMORA_PCH_STD <algorithm> <cmath> <cstdint> <cstring> <functional> <memory> <string> <vector>)

# velmora_precompile(TARGET): a library of many sources.
function(velmora_precompile target)
  target_precompile_headers(${target} PRIVATE ${VELMORA_PCH_STD})
endfunction()

# velmora_link_closure(OUT LIB...): OUT lists LIB... and what they link
# through the interfaces of the targets defined so far.
function(velmora_link_closure out)
  set(found)
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending lib)
    if(lib IN_LIST found)
      continue()
    endif()
    # A target of a folder not read yet is known by its name alone.
    list(APPEND found ${lib})
    if(TARGET ${lib})
      get_target_property(next ${lib} INTERFACE_LINK_LIBRARIES)
      if(next)
        list(APPEND pending ${next})
      endif()
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The shared fixtures most test programs include.
set(VELMORA_PCH_TEST_SUPPORT
  ${PROJECT_SOURCE_DIR}/tests/support/TempFolder.h
  ${PROJECT_SOURCE_DIR}/tests/support/GameWorld.h
  ${PROJECT_SOURCE_DIR}/tests/support/fakes/FakeEngine.h
  ${PROJECT_SOURCE_DIR}/tests/support/fakes/RecordingDevice.h)
set(VELMORA_PCH_TEST <gtest/gtest.h> ${VELMORA_PCH_STD} <filesystem> <map> <set> <chrono>)

# velmora_precompile_test(TARGET SOURCES a.cpp ... LIBS lib ...): a test
# program whose sources compile one by one (batches share the header below).
# Its header is built once per program with the program's own flags, so one
# or two sources gain nothing from it.
# Besides GoogleTest it holds the shared fixtures of the libraries the program
# links: the test world, the fake engine and the recording device.
function(velmora_precompile_test target)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  list(LENGTH P_SOURCES source_count)
  if(source_count LESS 3)
    return()
  endif()
  set(support ${PROJECT_SOURCE_DIR}/tests/support)
  set(headers <gtest/gtest.h> ${VELMORA_PCH_STD} <filesystem> ${support}/TempFolder.h)
  velmora_link_closure(linked ${P_LIBS})
  if(velmora_game_world IN_LIST linked)
    list(APPEND headers ${support}/GameWorld.h ${support}/fakes/FakeEngine.h)
  endif()
  if(velmora_test_fakes IN_LIST linked)
    list(APPEND headers ${support}/fakes/RecordingDevice.h)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# The test programs whose sources compile in batches share one precompiled
# header of GoogleTest, the standard headers and the shared fixtures. A
# program's own header would cost more to build than it saves its one or few
# batches; one header for all of them is built once and spares each of some
# forty batches parsing the same headers again. A compiler uses a header only
# where it was built with the same options and macros (clang refuses one built
# with a macro the program lacks, g++ one that lacks a macro the program
# defines and the system headers read), so it comes in two kinds, each built
# by a donor target of no code of its own: one with the test programs' common
# settings and those the platform library passes on to its users (SDL's), and
# one with the engine library's as well (threads, the C library's feature
# macros), which the programs that link the engine share.
# velmora_test_header_donor(NAME LIBS lib ...): a donor, compiled as every
# test program is (velmora_test_settings) and with LIBS' usage requirements.
function(velmora_test_header_donor name)
  cmake_parse_arguments(D "" "" "LIBS" ${ARGN})
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/tests/support/SharedTestHeader.cpp)
  velmora_test_settings(${name})
  # The fake engine and the recording device include the engine's and the
  # platform's headers: their folders, without those libraries' settings.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/engine/include ${PROJECT_SOURCE_DIR}/platform/include)
  target_link_libraries(${name} PRIVATE ${D_LIBS})
  target_precompile_headers(${name} PRIVATE ${VELMORA_PCH_TEST} ${VELMORA_PCH_TEST_SUPPORT})
endfunction()

# velmora_share_test_header(TARGET LIBS lib ...): TARGET, linking LIBS, uses
# the shared header of its kind, where the tree builds them (tests/CMakeLists.txt:
# not with precompiled headers disabled). A program of neither kind compiles
# its batch without one: one that links no SDL (the check of the game's
# layout), and one linking the Qt libraries, which ask their users for
# position-independent code.
function(velmora_share_test_header target)
  cmake_parse_arguments(P "" "" "LIBS" ${ARGN})
  velmora_link_closure(linked ${P_LIBS})
  if(NOT TARGET velmora_test_header OR linked MATCHES "(^|;)Qt[0-9]*::")
    return()
  endif()
  if(zeph_objects IN_LIST linked)
    target_precompile_headers(${target} REUSE_FROM velmora_test_header_engine)
  elseif(PkgConfig::SDL2 IN_LIST linked)
    target_precompile_headers(${target} REUSE_FROM velmora_test_header)
  endif()
endfunction()
