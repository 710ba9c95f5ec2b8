# Helpers shared by every folder of the suite.
#
# The system's sources are UTF-8; its programs and libraries carry their texts
# as Shift-JIS bytes, as the originals did.
set(DOS_CHARSET -fexec-charset=CP932)
if(FUZZ)
  # clang keeps literals in UTF-8; the fuzz targets check bytes, not messages.
  set(DOS_CHARSET "")
endif()
set(DOS_BIN_DIR ${CMAKE_BINARY_DIR}/bin)

# dos_library(<name> <sources>...): a static library of the system's code.
function(dos_library name)
  add_library(${name} STATIC ${ARGN})
  target_compile_options(${name} PRIVATE ${DOS_CHARSET})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# dos_program(<name> [BOARD pc98|pcat|win] SOURCES <sources>... [LIBS <libraries>...]):
# one program of the suite, built to bin/<name> and started on the substitute
# machine as the computer BOARD names: the PC-9801 (the default, and the
# home of plain MS-DOS programs), the PC/AT with VGA and DOS/V, or the
# Windows console.
function(dos_program name)
  cmake_parse_arguments(P "" "BOARD" "SOURCES;LIBS" ${ARGN})
  if(NOT P_BOARD)
    set(P_BOARD pc98)
  endif()
  add_executable(${name} ${P_SOURCES})
  if(FUZZ)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  target_compile_options(${name} PRIVATE ${DOS_CHARSET})
  target_link_libraries(${name} PRIVATE ${P_LIBS} machine_startup_${P_BOARD} machine)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DOS_BIN_DIR})
  set_property(GLOBAL APPEND PROPERTY DOS_PROGRAMS ${name})
  if(DOS_INSTALL)
    install(TARGETS ${name} RUNTIME DESTINATION bin)
  endif()
endfunction()

# dos_test(<name> SOURCES <sources>... [LIBS <libraries>...]): a GoogleTest
# executable run by ctest. Test sources are compiled like the system's code, so
# expected texts can be written in Japanese and compare as Shift-JIS bytes.
function(dos_test name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_compile_options(${name} PRIVATE ${DOS_CHARSET})
  target_link_libraries(${name} PRIVATE ${P_LIBS} progtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
