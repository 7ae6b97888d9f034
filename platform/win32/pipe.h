// The named pipe between the plug-in (server) and the program (client), kept under
// its Win32 names. On Linux "\\.\pipe\<name>" is the SOCK_SEQPACKET socket <name> in
// the pipe folder (see pipe_folder.h and pipe_frame.h). It keeps the pipe's delivery
// rules exactly:
//   1. A client WriteFile returns when the server has read the message; a server
//      ReadFile (never blocking) takes one whole message per call.
//   2. A server WriteFile reaches the client only into a pending client read, cut to
//      that read's size. With no read pending it waits at most 100 ms for the client's
//      next frame: a read gets the reply, a message (left for the next ReadFile) or the
//      end of the wait discards it whole. WriteIdleNotice never waits. Nothing is ever
//      queued for a later read.
//   3. A client ReadFile returns the bytes of one server write.
//   4. A client call that hears nothing for the give-up time fails as a broken pipe.
// The server takes one client, of our own user, and refuses any other. A vanished
// peer makes every later call fail at once with 0 bytes; no call raises SIGPIPE.
#pragma once

#include "platform/win32/handles.h"
#include "platform/win32/system.h"
#include "platform/win32/win_types.h"

inline constexpr DWORD PIPE_ACCESS_INBOUND = 0x00000001;
inline constexpr DWORD PIPE_ACCESS_OUTBOUND = 0x00000002;
inline constexpr DWORD PIPE_ACCESS_DUPLEX = 0x00000003;
inline constexpr DWORD PIPE_TYPE_BYTE = 0x00000000;
inline constexpr DWORD PIPE_READMODE_BYTE = 0x00000000;
inline constexpr DWORD PIPE_WAIT = 0x00000000;
inline constexpr DWORD PIPE_NOWAIT = 0x00000001;
inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD FILE_SHARE_READ = 0x00000001;
inline constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;

// How long a server write without a pending read waits for the client's next frame.
inline constexpr DWORD kReplyWaitMilliseconds = 100;

// Server end. Only the non-blocking mode (PIPE_NOWAIT) exists; one instance per name.
// Fails with ERROR_PIPE_BUSY while another server holds the name, ERROR_ACCESS_DENIED
// for a pipe folder that is not ours alone, ERROR_INVALID_NAME for a non-pipe name.
HANDLE CreateNamedPipeA(LPCSTR name, DWORD openMode, DWORD pipeMode, DWORD maxInstances,
                        DWORD outBufferSize, DWORD inBufferSize, DWORD defaultTimeOut,
                        void* securityAttributes);

// Non-blocking accept: TRUE when this call took the client; FALSE with
// ERROR_PIPE_LISTENING (nobody yet), ERROR_PIPE_CONNECTED (already taken),
// ERROR_ACCESS_DENIED (a client of another user, turned away) or ERROR_NO_DATA
// (the client has gone).
BOOL ConnectNamedPipe(HANDLE pipe, void* overlapped);

// Client end, opened at once: fails with ERROR_FILE_NOT_FOUND when no server has
// created the pipe and ERROR_PIPE_BUSY when it already has its client.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD shareMode, void* security, DWORD creation,
                   DWORD flags, HANDLE templateFile);

// Client end, waiting up to waitMilliseconds for the server to create the pipe and
// take the connection.
HANDLE OpenPipeClient(LPCSTR name, DWORD waitMilliseconds);

// How long a client read waits for any frame, and a client write for its
// acknowledgement, before the server counts as gone: the call fails with
// ERROR_BROKEN_PIPE, and so does every later one. 0 (the start) takes the settings'
// pipe give-up time.
void SetPipeClientGiveUp(DWORD milliseconds);

// A server write that never waits: delivered only into an already pending read.
BOOL WriteIdleNotice(HANDLE server, LPCVOID buffer, DWORD size, DWORD* written);

// True once the client has gone and every message it sent has been read.
bool PipePeerGone(HANDLE server);
