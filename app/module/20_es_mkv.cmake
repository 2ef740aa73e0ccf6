# Raw elementary stream ("RES1") cut into frames and rewritten as live Matroska.
ostrel_modul(esmkv SURSE es_mkv.cpp es_mkv.h LEGAT Qt6::Core)
