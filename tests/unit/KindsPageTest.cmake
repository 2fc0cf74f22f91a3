# docs/kinds.md is made from the table by `formc --kinds-page`: the committed page must be what it
# prints, so that the docs never name a kind, a setting or a default the table does not.
#   cmake -DFORMC=<formc> -DPAGE=<docs/kinds.md> -P KindsPageTest.cmake
execute_process(COMMAND ${FORMC} --kinds-page OUTPUT_VARIABLE printed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "formc --kinds-page failed (${status})")
endif()
file(READ ${PAGE} committed)
if(NOT printed STREQUAL committed)
  message(FATAL_ERROR "${PAGE} is not the page the table makes; make it anew with:\n"
                      "  ${FORMC} --kinds-page > ${PAGE}")
endif()
