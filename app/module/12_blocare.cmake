# The app lock's PIN rules.
ostrel_modul(blocare SURSE blocare.cpp blocare.h LEGAT Qt6::Core OpenSSL::Crypto)
