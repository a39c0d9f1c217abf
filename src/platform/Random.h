#pragma once
// The system's secure random source, for generated keys and anything else
// that must not be guessable.
#include <cstddef>

// Fills n bytes of buf from the operating system's cryptographically secure
// random source. false when the source cannot deliver all n bytes; buf then
// holds no usable value.
bool PlatformSecureRandom(void* buf, std::size_t n);

// Overwrites n bytes of buf with zeros in a way the compiler does not drop,
// for buffers that held secrets.
void PlatformSecureWipe(void* buf, std::size_t n);
