# Build settings of the grown-up gate and of the parents' links; included by game/CMakeLists.txt.
# The web addresses and the "more apps" list are compiled in, so the opener's list of allowed
# addresses cannot be changed after the build.
set(GRANDSET_PRIVACY_URL "https://grandset.example/privacy" CACHE STRING "Privacy policy page of the parents' corner")
set(GRANDSET_CONTACT_URL "https://grandset.example/contact" CACHE STRING "Contact page of the parents' corner")
set(GRANDSET_CHILD_PRIVACY_URL "https://www.ftc.gov/business-guidance/privacy-security/childrens-privacy"
    CACHE STRING "Children's privacy page of the parents' corner")
set(GRANDSET_GATE_EARLIEST_YEAR 1900 CACHE STRING "The grown-up gate accepts years of birth after this one")
set(GRANDSET_GATE_MINIMUM_AGE 18 CACHE STRING "The grown-up gate accepts people older than this, in calendar years")

foreach(url GRANDSET_PRIVACY_URL GRANDSET_CONTACT_URL GRANDSET_CHILD_PRIVACY_URL)
  if(NOT "${${url}}" MATCHES "^https://[^\" ]+$")
    message(FATAL_ERROR "${url} must be an https address without spaces or quotes, not \"${${url}}\"")
  endif()
endforeach()
foreach(n GRANDSET_GATE_EARLIEST_YEAR GRANDSET_GATE_MINIMUM_AGE)
  if(NOT "${${n}}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${n} must be a whole number, not \"${${n}}\"")
  endif()
endforeach()

set(GRANDSET_MORE_APPS_FILE ${CMAKE_CURRENT_LIST_DIR}/MoreApps.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GRANDSET_MORE_APPS_FILE})
file(READ ${GRANDSET_MORE_APPS_FILE} GRANDSET_MORE_APPS_JSON)
configure_file(${CMAKE_CURRENT_LIST_DIR}/LinkSettings.h.in
               ${CMAKE_CURRENT_BINARY_DIR}/generated/game/frontend/LinkSettings.h @ONLY)
set(GRANDSET_FRONTEND_INCLUDE ${CMAKE_CURRENT_BINARY_DIR}/generated)
