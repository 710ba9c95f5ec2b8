# Fails when the probe object calls a symbol that the wrap list lacks: the
# compiler then calls the C library by another name than the seam wraps (an
# inline getline calling __getdelim, a newer C library's __isoc23_scanf),
# and the machine would silently lose that function.
execute_process(COMMAND ${NM} -u ${OBJ} OUTPUT_VARIABLE undefined RESULT_VARIABLE r)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "nm failed on ${OBJ}")
endif()
file(STRINGS ${LIST} wraps REGEX "^--wrap=")
string(REPLACE "--wrap=" "" wrapped "${wraps}")
string(REGEX REPLACE "[ \t]*U[ \t]+" "" undefined "${undefined}")
string(REPLACE "\n" ";" undefined "${undefined}")
set(unwrapped "")
foreach(sym ${undefined})
  string(REGEX REPLACE "@.*" "" sym "${sym}")
  # The standard streams are data, and the sanitizers' and the stack
  # protector's calls are the compiler's own.
  if(sym STREQUAL "" OR sym MATCHES "^(stdin|stdout|stderr)$"
     OR sym MATCHES "^(__asan|__ubsan|__sanitizer|__sancov|__stack_chk|_GLOBAL_OFFSET_TABLE_)")
    continue()
  endif()
  list(FIND wrapped "${sym}" at)
  if(at EQUAL -1)
    list(APPEND unwrapped ${sym})
  endif()
endforeach()
if(unwrapped)
  message(FATAL_ERROR "the programs call ${unwrapped}, which the seam does not wrap; "
                      "add them to machine/dos/seam.wrap and machine/dos/seam.cpp")
endif()
file(WRITE ${STAMP} "ok\n")
