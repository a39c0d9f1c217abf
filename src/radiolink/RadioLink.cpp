// The radio link: transport, framing, sessions, model selection, downloads.
