# Fails when a file below FOLDER includes from a layer that is not in ALLOWED ("engine|shell"), or uses a library
# that belongs elsewhere. Run by the build for every layer.

file(GLOB_RECURSE files ${FOLDER}/*.cpp ${FOLDER}/*.h)
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "^#include")
  foreach(include IN LISTS includes)
    if(include MATCHES "\".*/" AND (NOT include MATCHES "\"(${ALLOWED})/" OR include MATCHES "\\.\\./"))
      message(SEND_ERROR "${file}: ${include} is not from a layer that this one stands on")
    elseif(include MATCHES "<(SDL|GLES|GL/|EGL)" AND NOT file MATCHES "/src/engine/platform/")
      message(SEND_ERROR "${file}: ${include} belongs in src/engine/platform")
    elseif(include MATCHES "<box2d" AND NOT file MATCHES "/src/engine/physics\\.cpp$")
      message(SEND_ERROR "${file}: ${include} belongs behind engine/physics.h")
    endif()
  endforeach()
endforeach()
