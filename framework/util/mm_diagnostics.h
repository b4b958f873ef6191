// The framework's diagnostic lines (a picture that had to be reloaded, a file that could not be read): never
// shown to the person playing, they go to stderr for whoever runs the program, or to a sink of the caller's
// choosing (a fuzz target drops them, a test collects them).
#pragma once

#include <string_view>

using MMDiagnosticSink = void (*)(std::string_view line);

// Sends one line (without its newline) to the sink.
void MMDiagnostic(std::string_view line);

// Makes `sink` the receiver of every later line (null: stderr again); answers the one it replaces.
MMDiagnosticSink MMSetDiagnosticSink(MMDiagnosticSink sink);
