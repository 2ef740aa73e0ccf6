# The check that an update announcement was signed with the update-signing key.
ostrel_modul(semnatura SURSE semnatura.cpp semnatura.h LEGAT ostrel_baza Qt6::Core QCoro6::Core OpenSSL::Crypto)
