// One running program per user and desktop session.
//
// The first start listens on a local socket in a folder only its user can enter; a later
// start connects, hands over its whole command line as UTF-16 with its terminating zero
// (the same bytes a WM_COPYDATA message carries), waits for the answer and ends. A lock
// file beside the socket makes "find nobody listening, then become the running program"
// one step, so two starts at the same moment give exactly one first process. Every wait
// of a later start has a limit: a running program that does not let it in and answer
// within 5 s is reported as not responding.
//
// Nothing here trusts the other end: the listener accepts only its own user (peer
// credentials), reads a bounded, length-checked payload with a time limit, and refuses a
// malformed one without passing it on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <sys/types.h>

// The most a hand-over may carry, terminator included. A real command line is far
// shorter; anything longer is refused unread.
inline constexpr std::size_t kMaxHandOverBytes = 1 << 20;

// The user's private folder for the socket: $XDG_RUNTIME_DIR/tarnwick, or without a
// runtime folder one made under /tmp with a name nobody can foresee and kept in the
// user's config folder ($XDG_CONFIG_HOME/tarnwick/instance-folder). Empty when neither
// can be had.
std::string InstanceFolderPath();
// The socket's name for this desktop session, from $WAYLAND_DISPLAY or $DISPLAY (the
// screen number dropped), reduced to characters that are safe in a file name.
std::string InstanceSocketName();

// Whether `bytes` is a hand-over the listener passes on: a whole number of UTF-16 code
// units, at least the terminator, at most kMaxHandOverBytes, ending with a zero unit.
bool IsValidHandOver(std::string_view bytes);

struct InstanceClaim;

// The first process's end of the channel: the bound socket and the thread that serves it.
class InstanceListener {
public:
    // Called on the listener's thread with each valid hand-over (the UTF-16 bytes with
    // their terminator). True when the command line was delivered; false leaves the
    // sender without an answer, so that it tries again.
    using Receiver = std::function<bool(std::string_view payload)>;

    // Removes the socket, so that the next start becomes the running program, and lets
    // the thread end on its own: it may be waiting for the user-interface thread, which
    // is the one destroying the listener.
    ~InstanceListener();
    InstanceListener(const InstanceListener&) = delete;
    InstanceListener& operator=(const InstanceListener&) = delete;

    // Starts serving; connections made before this wait in the socket's queue.
    void Start(Receiver receiver);

private:
    struct Channel;
    friend InstanceClaim ClaimInstance(std::u16string_view, const std::string&, const std::string&);
    InstanceListener(int folder, int listening, std::string name, ino_t socketInode);

    int folder_;
    std::string name_;
    ino_t socketInode_;
    // Shared with the thread, which may outlive the listener.
    std::shared_ptr<Channel> channel_;
    bool started_ = false;
};

struct InstanceClaim {
    enum Outcome {
        HandedOver,    // a running program took the command line; end at once
        First,         // this process is the running program now; `listener` is set
        Alone,         // no safe folder or socket: run without the hand-over
        NotResponding, // a running program did not take the command line in time
    };
    Outcome outcome = Alone;
    std::unique_ptr<InstanceListener> listener;
};

// Looks for the running program in `folderPath` under `socketName` and hands it
// `commandLine`, or becomes that program. The folder is created owner-only when missing
// and refused (Alone) when it is a link, not a folder, not the user's own or open to
// others. A socket left by a program that has crashed is replaced.
InstanceClaim ClaimInstance(std::u16string_view commandLine, const std::string& folderPath,
                            const std::string& socketName);
