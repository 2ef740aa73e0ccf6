# The loopback Matroska server that plays the cameras' raw streams, and the choice between a
# camera's raw stream and its MP4 address.
ostrel_modul(flux_es SURSE es_mkv_proxy.cpp es_mkv_proxy.h flux_es.cpp flux_es.h
  LEGAT ostrel_esmkv ostrel_flux_sus ostrel_server_local ostrel_api ostrel_raport ostrel_baza
  Qt6::Network QCoro6::Core QCoro6::Network)
