# cmake -DGROFF=... -DPAGE=page.1 -DBINARY=command -P check_man_page.cmake
#
# 1. The page renders with every groff warning turned on and none given.
# 2. The options the page lists under OPTIONS (".TP" then ".B"/".BI"/".BR"
#    naming the option) are those the command's --help lists (lines
#    "  --option ..."): an option added to one and not the other fails.
if(NOT GROFF)
  message(FATAL_ERROR "groff is not installed: run scripts/deps.sh")
endif()

execute_process(COMMAND ${GROFF} -man -Tutf8 -ww -z ${PAGE}
  RESULT_VARIABLE rc ERROR_VARIABLE warnings)
if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "${PAGE} does not render cleanly (status ${rc}):\n${warnings}")
endif()

# The page's options.
file(STRINGS ${PAGE} lines)
set(in_options FALSE)
set(after_tp FALSE)
set(page_options "")
foreach(line IN LISTS lines)
  if(line MATCHES "^\\.SH ")
    if(line MATCHES "^\\.SH OPTIONS")
      set(in_options TRUE)
    else()
      set(in_options FALSE)
    endif()
  elseif(in_options AND line STREQUAL ".TP")
    set(after_tp TRUE)
    continue()
  elseif(in_options AND after_tp AND line MATCHES "^\\.B[IR]? +([^ ]+)")
    string(REPLACE "\\-" "-" option "${CMAKE_MATCH_1}")
    string(REPLACE "\"" "" option "${option}")
    list(APPEND page_options ${option})
  endif()
  set(after_tp FALSE)
endforeach()

# The --help text's options.
execute_process(COMMAND ${BINARY} --help RESULT_VARIABLE rc OUTPUT_VARIABLE help)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${BINARY} --help exited with ${rc}")
endif()
string(REPLACE "\n" ";" help_lines "${help}")
set(help_options "")
foreach(line IN LISTS help_lines)
  if(line MATCHES "^  (--?[A-Za-z][-A-Za-z]*)")
    list(APPEND help_options ${CMAKE_MATCH_1})
  endif()
endforeach()

list(SORT page_options)
list(SORT help_options)
if(NOT page_options STREQUAL help_options OR page_options STREQUAL "")
  message(FATAL_ERROR "${PAGE} lists the options [${page_options}] but ${BINARY} --help lists [${help_options}]")
endif()
message(STATUS "${PAGE}: renders cleanly; options ${page_options}")
