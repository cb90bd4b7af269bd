# Each folder of src/ is one library, a layer. A layer may include only from the layers it stands on.

# ossivar_layer(NAME [ON layer...]) makes the library ossivar_NAME from every source below the current folder.
function(ossivar_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "ON")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  if(NOT sources)
    file(CONFIGURE OUTPUT empty.cpp CONTENT "")
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp)
  endif()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(ossivar_${name} STATIC ${sources})
  target_include_directories(ossivar_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  list(TRANSFORM ARG_ON PREPEND ossivar_)
  target_link_libraries(ossivar_${name} PUBLIC ${ARG_ON})
endfunction()
