#pragma once

#include <cstdint>
#include <span>
#include <string>

// The union key of a frame body, read from its envelope without decoding the member: 0 when the body is
// not an envelope.
int envelopeKey(std::span<const std::uint8_t> body);

// The full type name of a union key, or "key N" for a key outside the table.
std::string messageName(int key);

// Requests that the server answers only with the acknowledgement.
bool isOneWayRequest(int key);
