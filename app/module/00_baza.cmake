# Settings and what the application knows about the running program.
ostrel_modul(baza SURSE setari.cpp setari.h program.cpp program.h redactare.cpp redactare.h LEGAT Qt6::Core)
