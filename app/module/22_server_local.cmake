# The HTTP server on the loopback address that the video player reads from.
ostrel_modul(server_local SURSE server_local.cpp server_local.h LEGAT Qt6::Network)
