# The app lock: PIN and the operating system's verification of the user.
ostrel_modul(lacat SURSE lacat.cpp lacat.h LEGAT ostrel_stare ostrel_blocare ostrel_store Qt6::Core QCoro6::Core)
