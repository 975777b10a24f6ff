#pragma once
// The caller's line.
//
// Port n is the device "COM<n>" in the node's own folder when it exists (a
// symlink to a serial device or a pseudo-terminal); otherwise the program's
// standard input and output, which is how Linux BBSes start native doors. Carrier loss: DCD dropping on a device with modem lines, a hang-up
// (end of file, EIO, EPIPE, ECONNRESET, SIGHUP) elsewhere, SIGTERM, SIGINT
// and SIGQUIT, and a line that takes no byte for 3 minutes. The loss is
// recorded when it happens; the door acts on it at its next step.
//
// What is sent is collected and written in as few writes as the line
// takes: when the buffer is full, at serial_flush_output (every wait for
// input and every pause flushes) and at the close. An LF or NUL right after
// a CR from the caller is the rest of a telnet client's Enter and is dropped.
#include <cstdint>
#include <string>
#include <string_view>

namespace vorlund::platform {

// port 1 to 4; data_bits 7 or 8; parity 0 none, 1 odd, 2 even; flow_control
// 3 = XON/XOFF and RTS/CTS; driver 0; node_folder, where the node's COM<n>
// is looked for. Sets raw mode and no hang-up on close (the next program of
// the visit opens the line again). Returns 0 when the line is open, -1 when
// it cannot be (the carrier then counts as lost, and serial_open_error tells
// why).
int serial_open(int port, std::int16_t& irq_line, int data_bits, int parity, std::int32_t speed,
                int flow_control, int driver, const std::string& node_folder);
// The device name of port n in a folder: "COM<n>".
std::string serial_device(const std::string& folder, int port);
// Sends what is waiting first; does nothing when no port is open.
void serial_close();
void serial_send(std::string_view bytes);
// Writes what is waiting. While the line takes nothing (XOFF, a client that
// does not read) it waits, until F10, a signal or a lost carrier gives the
// rest up, or 3 minutes without a byte taken count as a lost carrier.
void serial_flush_output();
// One line naming the device and the system's reason, after a failed
// serial_open; empty otherwise.
const std::string& serial_open_error();
bool serial_char_waiting();
// Without looking at the line: a character taken in and not read yet.
bool serial_char_taken();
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
// A poll of serial_poll_fd() for POLLIN found `events` there (not 0): the
// next take of received characters reads at once instead of polling again.
void serial_line_polled(short events);

// The carrier-loss event: raised by the driver and by SIGTERM, SIGINT or
// SIGQUIT. SIGHUP raises it unless it came from the sysop's terminal
// closing while the caller has a port of their own. Without a caller's port
// (a local visit, or the caller on standard input and output), a local
// console that is gone raises it too: nobody is left to play.
bool carrier_loss_pending();

}  // namespace vorlund::platform
