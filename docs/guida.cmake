# Makes the teacher's guide's HTML page from its Markdown:
#   cmake -DCMARK=… -DSORGENTE=guida.md -DMODELLO=guida.html.in -DUSCITA=index.html
#         -DVERSIONE=… -P guida.cmake
# cmark leaves raw HTML out of the page (it renders without --unsafe), so the
# Markdown cannot bring in scripts or outside resources.
execute_process(COMMAND ${CMARK} --to html ${SORGENTE}
    OUTPUT_VARIABLE NUMBRILLO_GUIDA_CORPO RESULT_VARIABLE esito)
if(NOT esito EQUAL 0)
    message(FATAL_ERROR "cmark failed on ${SORGENTE}")
endif()
string(STRIP "${NUMBRILLO_GUIDA_CORPO}" NUMBRILLO_GUIDA_CORPO)
set(NUMBRILLO_GUIDA_VERSIONE "${VERSIONE}")
configure_file(${MODELLO} ${USCITA} @ONLY)
