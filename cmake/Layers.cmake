# Each layer is reachable only through an include root of its own, so a target sees the headers of the
# layers it links and nothing above them: an upward include fails to compile.
#   <build>/inc/<layer>/<layer> -> src/<layer>
function(um_include_root layer out)
  set(root "${CMAKE_BINARY_DIR}/inc/${layer}")
  if(NOT EXISTS "${root}/${layer}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${layer}" "${root}/${layer}" SYMBOLIC)
  endif()
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

# um_layer_sources(<var> <dir>): every .cpp below dir, picked up again when files are added.
function(um_sources out dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${files} PARENT_SCOPE)
endfunction()
