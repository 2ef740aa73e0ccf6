# Fetching a stream upstream for the loopback servers.
ostrel_modul(flux_sus SURSE flux_sus.cpp flux_sus.h LEGAT ostrel_api Qt6::Network)
