# The compiler cache, when there is one: every compile through cmake/Zwischenspeicher.sh, whose
# entries serve every clone of the checkout.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/Zwischenspeicher.sh ${CMAKE_SOURCE_DIR})
  if(KELVOR_PCH)
    # ccache takes a compile with a precompiled header only when it may ignore the macros it was
    # made with. It stays strict about the headers' times: a header saved during a compile is kept
    # for none of its contents.
    list(PREPEND CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
         CCACHE_SLOPPINESS=pch_defines,time_macros)
  endif()
endif()
