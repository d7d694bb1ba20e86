#pragma once
// The least a byte can cost on the wire, in microseconds: the protocol's
// waits, 17 short waits of 100 us a byte read, one 50 ms pulse and two short
// waits a byte programmed.
namespace bench {

constexpr double readfloorus = 17 * 100.0;
constexpr double programfloorus = 50000 + 2 * 100.0;

}  // namespace bench
