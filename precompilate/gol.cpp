// The empty source from which a kind of precompiled header is built once for every target of its kind.
