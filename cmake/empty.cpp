// Keeps a layer with no sources of its own buildable.
