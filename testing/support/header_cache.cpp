// Compiles the shared test header cache; the headers are all it needs.
