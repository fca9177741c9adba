# cmake -DGROFF=... -DPAGE=page.1 -DSOURCE=man/page.1 -DBINARY=command
#       -DDATE=YYYY-MM-DD -DVERSION=x.y.z -DREADME=README.md -P check_man_page.cmake
#
# 1. The page as built and its source both render with every groff warning
#    turned on and none given, and the source holds no placeholder of the
#    build's (@NAME@): read with `man -l` as it stands, it shows no such thing.
# 2. The built page's .TH line gives the release date and the version.
# 3. It has the sections a command's page has, EXIT STATUS among them.
# 4. The options the page lists under OPTIONS (".TP" then ".B"/".BI"/".BR"
#    naming the option) are those the command's --help lists (lines
#    "  --option ..."): an option added to one and not the other fails.
# 5. The README names the page.
cmake_minimum_required(VERSION 3.20)
if(NOT GROFF)
  message(FATAL_ERROR "groff is not installed: run scripts/deps.sh")
endif()

foreach(page ${PAGE} ${SOURCE})
  execute_process(COMMAND ${GROFF} -man -Tutf8 -ww -z ${page}
    RESULT_VARIABLE rc ERROR_VARIABLE warnings)
  if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${page} does not render cleanly (status ${rc}):\n${warnings}")
  endif()
endforeach()

file(READ ${SOURCE} source_text)
if(source_text MATCHES "@[A-Za-z_]+@")
  message(FATAL_ERROR "${SOURCE} holds the placeholder ${CMAKE_MATCH_0}, which man -l shows as it is")
endif()

file(STRINGS ${PAGE} th_lines REGEX "^\\.TH ")
list(LENGTH th_lines th_count)
if(NOT th_count EQUAL 1 OR NOT th_lines MATCHES "^\\.TH [^ ]+ 1 ${DATE} \"fairlog ${VERSION}\" ")
  message(FATAL_ERROR "${PAGE}: its .TH line should give ${DATE} and fairlog ${VERSION}: ${th_lines}")
endif()

file(STRINGS ${PAGE} section_lines REGEX "^\\.SH ")
foreach(section NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" "SEE ALSO")
  if(NOT ".SH ${section}" IN_LIST section_lines)
    message(FATAL_ERROR "${PAGE} has no ${section} section (it has: ${section_lines})")
  endif()
endforeach()

get_filename_component(page_name ${SOURCE} NAME)
file(READ ${README} readme)
string(FIND "${readme}" "man/${page_name}" named)
if(named EQUAL -1)
  message(FATAL_ERROR "${README} does not name man/${page_name}")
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
