// Socket work shared by both ends of the pipe: one frame per datagram, no SIGPIPE.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class FrameIo { Done, WouldBlock, Gone };

// Sends one frame (type byte + body). `wait` false never blocks.
FrameIo SendFrame(int fd, std::uint8_t type, const void* body, std::size_t size, bool wait);

// Receives one frame into buffer (capacity bytes); the frame's real length, which may
// exceed capacity when the peer sent more than we take, goes to *length.
// A zero-length datagram counts as the end of the connection.
FrameIo ReceiveFrame(int fd, std::uint8_t* buffer, std::size_t capacity, std::size_t* length,
                     bool wait);

// The type byte of the frame at the head of the queue, left queued.
FrameIo PeekFrameType(int fd, std::uint8_t* type);

// Waits up to timeoutMs for something to read (a frame or the end); false on timeout.
bool WaitReadable(int fd, int timeoutMs);

// True when the process at the other end of a connected socket runs as our user.
bool PeerIsSameUser(int fd);

// Fills a sockaddr_un for path; the caller has checked its length.
struct sockaddr_un;
void FillSocketAddress(const std::string& path, sockaddr_un& address);
