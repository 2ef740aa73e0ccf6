# The stream plumbing between the cameras' media services and the video player.

# Raw elementary stream ("RES1") cut into frames and rewritten as live Matroska.
ostrel_modul(esmkv SURSE es_mkv.cpp es_mkv.h LEGAT Qt6::Core)
# The HTTP server on the loopback address that the video player reads from.
ostrel_modul(server_local SURSE server_local.cpp server_local.h LEGAT ostrel_baza Qt6::Network)
# Fetching a stream upstream for the loopback servers: the transfers on libcurl, driven from the
# event loop, and the opening of one with its redirects.
ostrel_modul(flux_sus SURSE flux_sus.cpp flux_sus.h transfer_sus.cpp transfer_sus.h
  LEGAT ostrel_api ostrel_server_local Qt6::Network QCoro6::Core)
# The loopback Matroska server that plays the cameras' raw streams, and the choice between a
# camera's raw stream and its MP4 address.
ostrel_modul(flux_es SURSE es_mkv_proxy.cpp es_mkv_proxy.h flux_es.cpp flux_es.h
  LEGAT ostrel_esmkv ostrel_flux_sus ostrel_server_local ostrel_api ostrel_raport ostrel_baza
  Qt6::Network QCoro6::Core QCoro6::Network)
# The byte-counting relay of the live players (on the loopback server) and the bit-rate texts.
ostrel_modul(trafic SURSE trafic.cpp trafic.h
  LEGAT ostrel_flux_sus ostrel_server_local ostrel_api ostrel_baza Qt6::Network QCoro6::Core)
# The download of a file that the clip routes save, on the libcurl transport: into an open
# file, or beside its final name in a folder and renamed over it once whole.
ostrel_modul(descarcare_fisier SURSE descarcare_fisier.cpp descarcare_fisier.h
  LEGAT ostrel_flux_sus ostrel_inregistrari_export Qt6::Network QCoro6::Core)
