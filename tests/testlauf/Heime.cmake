# The tests' homes, empty: -DORDNER=folder -DTESTS=a|b|... makes ORDNER/a, ORDNER/b, ... anew.
string(REPLACE "|" ";" TESTS "${TESTS}")
file(REMOVE_RECURSE ${ORDNER})
foreach(_test ${TESTS})
  file(MAKE_DIRECTORY ${ORDNER}/${_test})
endforeach()
