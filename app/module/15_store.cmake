# The encrypted local store and the downloads history kept in it.
ostrel_modul(store SURSE store.cpp store.h descarcari.cpp descarcari.h
  LEGAT ostrel_baza ostrel_raport Qt6::Core QCoro6::Core OpenSSL::Crypto)
