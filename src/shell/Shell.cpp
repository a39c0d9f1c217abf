// The application shell: start-up, main frame, page windows, file commands.
