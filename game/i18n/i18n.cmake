# Compiles the translation table from the PO files at build time; included by game/CMakeLists.txt,
# which adds ${GRANDSET_I18N_SOURCES} to the game library. The build stops, naming the PO file and
# line, when a key is missing, empty or duplicated or a language dropped a "[NPC]" placeholder.

set(GRANDSET_CONTACT_EMAIL "hello@grandset.example" CACHE STRING
    "Feedback address of the parents' corner; its capital form is its translation key")

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(GRANDSET_I18N_PO_DIR ${CMAKE_CURRENT_LIST_DIR}/po)
set(GRANDSET_I18N_PO_FILES
    ${GRANDSET_I18N_PO_DIR}/english.po
    ${GRANDSET_I18N_PO_DIR}/french.po
    ${GRANDSET_I18N_PO_DIR}/german.po
    ${GRANDSET_I18N_PO_DIR}/spanish.po
    ${GRANDSET_I18N_PO_DIR}/portuguese.po
    ${GRANDSET_I18N_PO_DIR}/notes.po)
get_filename_component(GRANDSET_I18N_GENERATOR
    ${CMAKE_CURRENT_LIST_DIR}/../../tools/i18n/gen_translations.py ABSOLUTE)
set(GRANDSET_I18N_OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/TranslationTable.cpp)

add_custom_command(
    OUTPUT ${GRANDSET_I18N_OUTPUT}
    COMMAND Python3::Interpreter ${GRANDSET_I18N_GENERATOR}
            --po-dir ${GRANDSET_I18N_PO_DIR}
            --contact-email ${GRANDSET_CONTACT_EMAIL}
            --output ${GRANDSET_I18N_OUTPUT}
    DEPENDS ${GRANDSET_I18N_PO_FILES} ${GRANDSET_I18N_GENERATOR}
    COMMENT "Compiling the translation table from game/i18n/po"
    VERBATIM)

set(GRANDSET_I18N_SOURCES ${GRANDSET_I18N_OUTPUT})
