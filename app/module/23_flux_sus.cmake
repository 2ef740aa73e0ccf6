# Fetching a stream upstream for the loopback servers.
ostrel_modul(flux_sus SURSE flux_sus.cpp flux_sus.h LEGAT ostrel_api ostrel_server_local Qt6::Network QCoro6::Core)
