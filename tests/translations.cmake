# The translation sources hold exactly the texts the code translates: lupdate, run into a copy
# with the options of the lupdate target, would add none and drop none.
pelmora_add_test(tst_translations SOURCES tst_translations.cpp LIBS Qt5::Core)
string(REPLACE ";" "|" _ts_options "${PELMORA_LUPDATE_OPTIONS}")
string(REPLACE ";" "|" _ts_sources "${PELMORA_TS_SOURCES}")
string(REPLACE ";" "|" _ts_files "${PELMORA_TS_FILES}")
target_compile_definitions(tst_translations PRIVATE
    PELMORA_LUPDATE="${PELMORA_LUPDATE}"
    PELMORA_LUPDATE_OPTIONS="${_ts_options}"
    PELMORA_TS_SOURCES="${_ts_sources}"
    PELMORA_TS_FILES="${_ts_files}")
# The built catalogues, read back as the operator meets them.
target_compile_definitions(tst_translations PRIVATE PELMORA_QM_DIR="${PELMORA_QM_DIR}")
add_dependencies(tst_translations pelmora_translations)
