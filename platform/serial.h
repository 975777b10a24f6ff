#pragma once
// The caller's line.
//
// Port n is the device "COM<n>" in the current (game) directory when it
// exists (a symlink to a serial device or a pseudo-terminal); otherwise the
// program's standard input and output, which is how Linux BBSes start native
// doors. Carrier loss: DCD dropping on a device with modem lines, a hang-up
// (end of file, EIO, EPIPE, ECONNRESET, SIGHUP) elsewhere, and SIGTERM. The
// loss is recorded when it happens; the door acts on it at its next step.
#include <cstdint>
#include <string_view>

namespace vorlund::platform {

// port 1 to 4; data_bits 7 or 8; parity 0 none, 1 odd, 2 even; flow_control
// 3 = XON/XOFF and RTS/CTS; driver 0. Sets raw mode and no hang-up on close
// (the next program of the visit opens the line again). Returns 0 when the
// line is open, -1 when it cannot be (the carrier then counts as lost).
int serial_open(int port, std::int16_t& irq_line, int data_bits, int parity, std::int32_t speed,
                int flow_control, int driver);
// Does nothing when no port is open.
void serial_close();
void serial_send(std::string_view bytes);
bool serial_char_waiting();
int serial_read_char();   // 0 to 255; -1 when nothing was received
// The next received character without taking it, waiting at most
// wait_seconds for one to arrive; -1 when none came.
int serial_peek_char(double wait_seconds);
void serial_flush_input();
// 0 ignore the carrier, 2 raise the carrier-loss event when it drops.
void serial_set_carrier_watch(int mode);

bool serial_is_open();
// True when the line is the program's standard input and output (the local
// console then has no terminal to draw on).
bool serial_uses_stdio();
// The descriptor to poll for received characters, -1 when none.
int serial_poll_fd();

// The carrier-loss event: raised by the driver (and by SIGHUP or SIGTERM).
bool carrier_loss_pending();

}  // namespace vorlund::platform
