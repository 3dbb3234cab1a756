# The version comes from project() alone: bc_version gives every program the header
# "BeatclashVersion.h" with it, and the packages and the AppStream file read the same value.
configure_file(${CMAKE_CURRENT_LIST_DIR}/Version.h.in ${CMAKE_BINARY_DIR}/generated/BeatclashVersion.h @ONLY)
add_library(bc_version INTERFACE)
target_include_directories(bc_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
