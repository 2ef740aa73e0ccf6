# Backend client, its error model and the trust policy of every HTTP client of the program.
ostrel_modul(api SURSE api.cpp api.h pin_ostrel.cpp pin_ostrel.h
  LEGAT ostrel_baza ostrel_raport Qt6::Network QCoro6::Core QCoro6::Network)
# The pinned roots that the default settings name, beside the settings file in data/.
configure_file(${CMAKE_CURRENT_LIST_DIR}/../../runner/radacini_ostrel.pem ${OSTREL_DATE}/radacini_ostrel.pem COPYONLY)
