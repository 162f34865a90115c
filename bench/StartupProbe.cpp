// Measures how long programs take from being launched to their first window
// on the X server, and how much memory they hold once they have settled.
//
// startup_probe [OPTIONS] [--label NAME] -- PROGRAM [ARG...] [[--label NAME] -- PROGRAM
// [ARG...]]...
//
// The clock starts just before fork and stops when the X server reports the
// program's first top-level window mapped. The probe listens on the root
// window itself instead of asking the program, so the figure includes
// everything a user waits for: loading libraries, connecting to the display,
// building the window and mapping it. Programs are run in turns (A B A B ...)
// so that whatever else the machine does falls on all of them alike.
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The exit status for bad arguments, and also for an X display that cannot be opened or watched. A
// program that fails during a run gives status 1 instead.
constexpr int kUsageError = 2;

// One measured launch: the milliseconds from just before fork to the first map, then VmRSS and
// VmHWM in KiB, read after the settle wait.
struct Sample {
    double startupMs = 0;
    long rssKib = 0;
    long hwmKib = 0;
};

// The label comes from --label, or else from the last path part of argv[0]. samples only receives
// the measured runs, never the warm-ups.
struct Program {
    std::string label;
    std::vector<std::string> argv;
    std::vector<Sample> samples;
};

// The defaults match the usage text. parseArguments refuses anything below its minimum: runs and
// timeout must be at least 1, while warmup, settle and term may be 0.
struct Options {
    int runs = 11;
    int warmups = 1;
    int settleMs = 1500;
    int timeoutMs = 10000;
    int termMs = 3000;
    std::string jsonPath;
    std::vector<Program> programs;
};

void usage(std::FILE* out) {
    std::fputs("usage: startup_probe [OPTIONS] [--label NAME] -- PROGRAM [ARG...]\n"
               "                     [[--label NAME] -- PROGRAM [ARG...]]...\n"
               "\n"
               "Runs each program in turn, measures the time from launching it to its first\n"
               "top-level window being mapped on the X server ($DISPLAY), lets it settle,\n"
               "reads its resident memory and ends it with SIGTERM (SIGKILL if it lingers).\n"
               "A program's arguments run up to the next \"--\" or \"--label NAME --\".\n"
               "\n"
               "  --runs N         measured runs of each program (default 11)\n"
               "  --warmup N       uncounted runs of each program first (default 1)\n"
               "  --settle-ms MS   wait after the window is mapped before reading memory\n"
               "                   (default 1500)\n"
               "  --timeout-ms MS  longest wait for the window (default 10000)\n"
               "  --term-ms MS     wait after SIGTERM before SIGKILL (default 3000)\n"
               "  --json FILE      also write every run's figures to FILE\n"
               "\n"
               "With two or more programs the report compares the first with the last.\n"
               "Exit status: 0 measured, 1 a program failed (no window in time, exited\n"
               "early, could not be run), 2 bad usage or no X display.\n",
               out);
}

// Accepts only a whole string of decimal digits at or above the minimum, and leaves value alone on
// any failure. Example: "12ms" stops before "m", so end does not reach the end of the text and it
// is refused. A number too large for int is refused as well.
bool parseCount(std::string_view text, int& value, int minimum) {
    int parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc{} || end != text.data() + text.size() || parsed < minimum) return false;
    value = parsed;
    return true;
}

// Example: "/usr/bin/xterm" gives "xterm". A path with no slash comes back unchanged.
std::string baseName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Returns an error message, empty on success.
std::string parseArguments(int argc, char** argv, Options& options) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::size_t i = 0;
    // A program starts at "--", or at "--label NAME --". A "--label" that is not followed by "--"
    // two places later is not a program start, so the first loop reads it as an unknown option.
    auto startsProgram = [&](std::size_t at) {
        if (at >= args.size()) return false;
        if (args[at] == "--") return true;
        return args[at] == "--label" && at + 2 < args.size() && args[at + 2] == "--";
    };
    while (i < args.size() && !startsProgram(i)) {
        std::string_view option = args[i];
        if (option == "--help" || option == "-h") {
            usage(stdout);
            std::exit(0);
        }
        // Every option apart from --help takes exactly one value, which is why the loop moves on
        // two places at a time.
        if (i + 1 >= args.size()) return "missing value after " + std::string(option);
        std::string_view value = args[i + 1];
        bool good = true;
        if (option == "--runs")
            good = parseCount(value, options.runs, 1);
        else if (option == "--warmup")
            good = parseCount(value, options.warmups, 0);
        else if (option == "--settle-ms")
            good = parseCount(value, options.settleMs, 0);
        else if (option == "--timeout-ms")
            good = parseCount(value, options.timeoutMs, 1);
        else if (option == "--term-ms")
            good = parseCount(value, options.termMs, 0);
        else if (option == "--json")
            options.jsonPath = value;
        else
            return "unknown option " + std::string(option);
        if (!good) return "bad value for " + std::string(option) + ": " + std::string(value);
        i += 2;
    }
    // Once the first loop stops, i points either at "--" or at a "--label" that startsProgram has
    // checked. That check makes args[i + 1] and the "--" after it sure to exist.
    while (i < args.size()) {
        Program program;
        if (args[i] == "--label") {
            program.label = args[i + 1];
            i += 2;
        }
        ++i; // the "--"
        // The program's arguments run up to the next program start. Anything that looks like an
        // option in between, "--runs" for example, is passed to the program untouched.
        while (i < args.size() && !startsProgram(i))
            program.argv.emplace_back(args[i++]);
        if (program.argv.empty()) return "no program after \"--\"";
        if (program.label.empty()) program.label = baseName(program.argv.front());
        options.programs.push_back(std::move(program));
    }
    if (options.programs.empty()) return "no program to measure";
    return {};
}

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Monotonic milliseconds with fractions. They are only ever subtracted from each other, so
    // changes to the wall clock cannot upset a measurement.
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

std::string describeStatus(int status) {
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const char* name = sigabbrev_np(WTERMSIG(status));
        // sigabbrev_np gives the name without its "SIG" prefix, for example "TERM". When no name
        // is known, the number is printed instead.
        return std::string("was killed by SIG") + (name ? name : std::to_string(WTERMSIG(status)));
    }
    return "stopped";
}

// The program being measured, so that an interrupted probe does not leave it
// running on the user's display.
volatile sig_atomic_t gChild = 0;

// Kills the child's whole process group. It then puts the signal's default action back and raises
// the signal again, so the probe ends the way the signal would have ended it.
void onFatalSignal(int signal) {
    if (gChild > 0) kill(-gChild, SIGKILL);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

class XDisplay {
public:
    ~XDisplay() {
        if (connection_) xcb_disconnect(connection_);
    }

    std::string open() {
        int screenNumber = 0;
        // A null name makes xcb use $DISPLAY. screenNumber comes back as the screen that name
        // picks.
        connection_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection_)) {
            const char* name = std::getenv("DISPLAY");
            return std::string("cannot connect to the X display ") +
                   (name ? name : "(DISPLAY unset)");
        }
        // The programs launched must not inherit the probe's connection.
        fcntl(fd(), F_SETFD, FD_CLOEXEC);
        auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        // Steps through the setup's screens to the chosen one. If there are fewer screens than
        // that, the loop stops at the end of the list.
        for (int n = 0; n < screenNumber && it.rem; ++n)
            xcb_screen_next(&it);
        root_ = it.data->root;

        // Other clients may listen to the root's substructure too; only one may
        // redirect it, which the probe does not.
        uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        auto cookie =
            xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error{
                xcb_request_check(connection_, cookie), &std::free}) {
            return "cannot watch the root window (X error " + std::to_string(error->error_code) +
                   ")";
        }
        const char name[] = "_NET_WM_PID";
        // The reply is requested and waited for straight away, so open() returns only once the
        // atom is known. takeMapOf depends on that atom to tell whose window was mapped.
        auto atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
        if (!atom) return "cannot look up the _NET_WM_PID atom";
        netWmPid_ = atom->atom;
        std::free(atom);
        return {};
    }

    int fd() const { return xcb_get_file_descriptor(connection_); }
    bool broken() const { return xcb_connection_has_error(connection_) != 0; }

    // Forgets what happened before a run: a late event of the last program
    // must not be taken for the next one's window.
    void drain() {
        // Flushes before draining, so requests still waiting are sent. The events already queued
        // are then thrown away without being looked at.
        xcb_flush(connection_);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            std::free(event);
    }

    // Reads the queued events; when one maps a top-level window of the
    // process group `group` (the program and whatever it started), returns the
    // process that owns the window.
    std::optional<pid_t> takeMapOf(pid_t group) {
        std::optional<pid_t> owner;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            // Masking off the high bit also matches notifications that arrive as sent events. Only
            // the first matching map is kept, but the loop still frees every queued event, so none
            // are left over for the next call.
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && !owner) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (map->event == root_) owner = ownerIn(map->window, group);
            }
            std::free(event);
        }
        return owner;
    }

private:
    std::optional<pid_t> windowPid(xcb_window_t window) {
        auto* reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, netWmPid_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        std::optional<pid_t> pid;
        // Only a single 32-bit CARDINAL counts as a pid. A window without _NET_WM_PID, or with a
        // value of another shape, belongs to no one.
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
            pid = static_cast<pid_t>(*static_cast<uint32_t*>(xcb_get_property_value(reply)));
        std::free(reply);
        return pid;
    }

    static std::optional<pid_t> inGroup(std::optional<pid_t> pid, pid_t group) {
        // The pid counts if it is the group leader, or any process whose group is the leader's.
        // That way a window shown by a process the program started is still counted as the
        // program's.
        if (pid && (*pid == group || getpgid(*pid) == group)) return pid;
        return std::nullopt;
    }

    // Under a reparenting window manager the window mapped on the root is the
    // manager's frame; the program's own window is its child.
    std::optional<pid_t> ownerIn(xcb_window_t window, pid_t group) {
        if (auto owner = inGroup(windowPid(window), group)) return owner;
        auto* tree =
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr);
        if (!tree) return std::nullopt;
        std::optional<pid_t> owner;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        // Only the frame's direct children are looked at. The first child whose pid is in the
        // group decides the owner.
        for (int n = 0; n < xcb_query_tree_children_length(tree) && !owner; ++n)
            owner = inGroup(windowPid(children[n]), group);
        std::free(tree);
        return owner;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t netWmPid_ = 0;
};

// Reads VmRSS and VmHWM (KiB) from /proc/<pid>/status.
bool readMemory(pid_t pid, Sample& sample) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    bool rss = false, hwm = false;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long kib = 0;
        // Lines whose second field is not a number are skipped, for example "Name:" lines. The
        // "kB" unit after the number is never read.
        if (!(fields >> key >> kib)) continue;
        if (key == "VmRSS:") rss = true, sample.rssKib = kib;
        if (key == "VmHWM:") hwm = true, sample.hwmKib = kib;
    }
    // Both figures must be present. A process whose status file cannot be opened, or whose file
    // has no memory lines, gives false.
    return rss && hwm;
}

class Child {
public:
    ~Child() {
        // A child that is still running when this object goes away is killed along with its group
        // and then reaped. Every early error return from measureOnce therefore leaves nothing
        // running.
        if (pid_ > 0) {
            kill(-pid_, SIGKILL);
            reap();
        }
        if (pidfd_ >= 0) close(pidfd_);
    }

    // Forks and execs; returns an error message when the program cannot be run.
    std::string start(const std::vector<std::string>& argv, double& startMs) {
        std::vector<char*> args;
        for (const auto& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        int report[2];
        // Because the pipe closes on exec, a successful exec closes the write end and the read
        // below sees end of file. A failed exec writes its errno into the pipe first.
        if (pipe2(report, O_CLOEXEC) != 0) return std::string("pipe: ") + std::strerror(errno);

        // Taken just before fork, so the start-up figure includes fork, exec and library loading.
        startMs = nowMs();
        pid_t pid = fork();
        if (pid < 0) return std::string("fork: ") + std::strerror(errno);
        if (pid == 0) {
            // Its own process group, so that ending it ends what it started.
            setpgid(0, 0);
            close(report[0]);
            execvp(args[0], args.data());
            int error = errno;
            (void)!write(report[1], &error, sizeof error);
            _exit(127);
        }
        // The parent sets the group as well as the child. Whichever runs first, the group exists
        // before the parent sends any signal to -pid.
        setpgid(pid, pid);
        pid_ = pid;
        // Lets onFatalSignal find the group if the probe is interrupted from here on.
        gChild = pid;
        close(report[1]);
        // Debian 12's <sys/pidfd.h> declares pidfd_open without C linkage.
        pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        int error = 0;
        ssize_t got;
        do
            got = read(report[0], &error, sizeof error);
        while (got < 0 && errno == EINTR);
        close(report[0]);
        // Reading exactly one int means exec failed. The child has then exited with status 127, so
        // it is reaped and the saved errno is reported.
        if (got == sizeof error) {
            reap();
            return "cannot run " + argv.front() + ": " + std::strerror(error);
        }
        // If this fails, pid_ is still set, so the destructor kills and reaps the child.
        if (pidfd_ < 0) return std::string("pidfd_open: ") + std::strerror(errno);
        return {};
    }

    pid_t pid() const { return pid_; }
    int pidfd() const { return pidfd_; }

    // After the pidfd reported the end: collects the exit status.
    int reap() {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        // Clearing both fields keeps the destructor and the signal handler from signalling a
        // process id that has been reaped, since such an id can be reused.
        pid_ = 0;
        gChild = 0;
        return status;
    }

    // SIGTERM to the group, SIGKILL after `termMs`; true when SIGTERM sufficed.
    bool stop(int termMs) {
        kill(-pid_, SIGTERM);
        pollfd ended{pidfd_, POLLIN, 0};
        // With termMs 0 this only checks whether the program has already exited, which is how a
        // timed-out run is killed at once.
        bool gentle = poll(&ended, 1, termMs) > 0;
        // Also ends whatever the program left behind in its group.
        kill(-pid_, SIGKILL);
        // SIGKILL is sent before the leader is reaped, so until then its id still names the
        // program's group.
        reap();
        return gentle;
    }

private:
    pid_t pid_ = 0;
    int pidfd_ = -1;
};

// One launch of one program; returns an error message when the run failed.
std::string measureOnce(XDisplay& display, const Program& program, const Options& options,
                        Sample& sample) {
    // Runs before the fork, so any map left over from the previous launch is thrown away before
    // this one begins.
    display.drain();
    Child child;
    double startMs = 0;
    if (auto error = child.start(program.argv, startMs); !error.empty()) return error;

    pollfd watched[2] = {{display.fd(), POLLIN, 0}, {child.pidfd(), POLLIN, 0}};
    double deadline = startMs + options.timeoutMs;
    double mappedMs = -1;
    std::optional<pid_t> owner;
    while (!owner) {
        // Rounded up, so the last fraction of a millisecond is still waited out rather than
        // treated as already past.
        int left = static_cast<int>(std::ceil(deadline - nowMs()));
        if (left <= 0) {
            child.stop(0);
            return "showed no window within " + std::to_string(options.timeoutMs) +
                   " ms; it was killed";
        }
        int ready = poll(watched, 2, left);
        // The map time is the moment poll woke up, taken before the property and tree requests
        // that takeMapOf makes. Those round trips are not counted in the start-up time.
        double seen = nowMs();
        if (ready < 0 && errno != EINTR) return std::string("poll: ") + std::strerror(errno);
        // Map events are handled before checking whether the child has ended. If both are ready
        // together, the window counts and the run goes on.
        if (watched[0].revents && (owner = display.takeMapOf(child.pid()))) mappedMs = seen;
        if (display.broken()) return "lost the connection to the X display";
        if (!owner && watched[1].revents)
            return describeStatus(child.reap()) + " before showing a window";
    }
    // Example: a start at 1000.0 ms and a wake at 1312.5 ms give 312.5 ms.
    sample.startupMs = mappedMs - startMs;

    // Start-up timers and first paints run on after the map; the memory of a
    // program at rest is what a user lives with.
    double settled = mappedMs + options.settleMs;
    for (double now = nowMs(); now < settled; now = nowMs()) {
        int ready = poll(watched, 2, static_cast<int>(std::ceil(settled - now)));
        if (ready < 0 && errno != EINTR) return std::string("poll: ") + std::strerror(errno);
        // A program that exits during the settle wait fails the run, so memory is only read from a
        // program that is still running.
        if (watched[1].revents)
            return describeStatus(child.reap()) + " while settling after showing its window";
        // Events that arrive while settling are thrown away, which keeps the X queue from filling
        // up with them.
        if (watched[0].revents) display.drain();
        if (display.broken()) return "lost the connection to the X display";
    }
    // A launcher script's window belongs to the process it started.
    if (!readMemory(*owner, sample)) return "its memory figures could not be read";
    // A program that needed SIGKILL is still counted, with only a warning printed on stderr.
    if (!child.stop(options.termMs))
        std::fprintf(stderr, "startup_probe: %s ignored SIGTERM for %d ms; it was killed\n",
                     program.label.c_str(), options.termMs);
    return {};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    // Takes a copy, so sorting leaves the caller's order alone. Example: {4, 1, 3, 2} sorts to 1 2
    // 3 4, and the even count gives (2 + 3) / 2 = 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Summary {
    double medianMs, minMs, maxMs, rssMib, hwmMib;
};

// Called only after every measured run has succeeded. Since runs is at least 1, samples is never
// empty, so the min and max reads and median have values to use.
Summary summarize(const Program& program) {
    std::vector<double> ms, rss, hwm;
    for (const auto& s : program.samples) {
        ms.push_back(s.startupMs);
        // KiB divided by 1024 gives MiB. Example: 51200 KiB is 50.0 MiB.
        rss.push_back(s.rssKib / 1024.0);
        hwm.push_back(s.hwmKib / 1024.0);
    }
    return {median(ms), *std::min_element(ms.begin(), ms.end()),
            *std::max_element(ms.begin(), ms.end()), median(rss), median(hwm)};
}

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + '"';
}

std::string number(double value, int decimals) {
    char text[32];
    // Fixed-point with the requested number of decimals. Example: 312.5 with 3 decimals gives
    // "312.500".
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

bool writeJson(const Options& options, const std::vector<Summary>& summaries) {
    std::ofstream out(options.jsonPath);
    out << "{\n  \"runs\": " << options.runs << ",\n  \"warmup\": " << options.warmups
        << ",\n  \"settle_ms\": " << options.settleMs << ",\n  \"programs\": [";
    for (std::size_t p = 0; p < options.programs.size(); ++p) {
        const Program& program = options.programs[p];
        const Summary& s = summaries[p];
        out << (p ? ",\n" : "\n") << "    {\n      \"label\": " << jsonString(program.label)
            << ",\n      \"command\": [";
        for (std::size_t a = 0; a < program.argv.size(); ++a)
            out << (a ? ", " : "") << jsonString(program.argv[a]);
        // Each call first closes the array before it and then opens its own. The first call closes
        // "command", and the "]" on the next line closes "hwm_kib".
        auto list = [&](const char* name, auto field) {
            out << "],\n      \"" << name << "\": [";
            for (std::size_t r = 0; r < program.samples.size(); ++r)
                out << (r ? ", " : "") << field(program.samples[r]);
        };
        list("startup_ms", [](const Sample& x) { return number(x.startupMs, 3); });
        list("rss_kib", [](const Sample& x) { return std::to_string(x.rssKib); });
        list("hwm_kib", [](const Sample& x) { return std::to_string(x.hwmKib); });
        out << "],\n      \"median_startup_ms\": " << number(s.medianMs, 3)
            << ",\n      \"min_startup_ms\": " << number(s.minMs, 3)
            << ",\n      \"max_startup_ms\": " << number(s.maxMs, 3)
            << ",\n      \"median_rss_mib\": " << number(s.rssMib, 3)
            << ",\n      \"median_hwm_mib\": " << number(s.hwmMib, 3) << "\n    }";
    }
    out << "\n  ]";
    if (summaries.size() > 1) {
        // The first program's median start-up time divided by the last one's, and the first one's
        // median RSS minus the last one's. Both appear only when there are at least two programs,
        // the same as in the printed report.
        out << ",\n  \"startup_ratio\": "
            << number(summaries.front().medianMs / summaries.back().medianMs, 4)
            << ",\n  \"rss_difference_mib\": "
            << number(summaries.front().rssMib - summaries.back().rssMib, 3);
    }
    out << "\n}\n";
    // Only the stream's state is checked. An open that fails, or any write that fails, makes the
    // result false.
    return static_cast<bool>(out);
}

void printReport(const Options& options, const std::vector<Summary>& summaries) {
    // At least 7 wide, the length of "program", so the header fits even when every label is
    // shorter.
    std::size_t width = 7;
    for (const auto& program : options.programs)
        width = std::max(width, program.label.size());
    int w = static_cast<int>(width);
    auto runs = [](int n) { return std::to_string(n) + (n == 1 ? " run" : " runs"); };
    std::printf("\nStart-up: launch to first window mapped, %s of each program after %s of "
                "warm-up, settle %d ms\n\n",
                runs(options.runs).c_str(), runs(options.warmups).c_str(), options.settleMs);
    std::printf("%-*s  %26s  %20s\n", w, "", "start-up ms", "memory MiB");
    std::printf("%-*s  %8s %8s %8s  %10s %9s\n", w, "program", "median", "min", "max", "RSS median",
                "peak");
    for (std::size_t p = 0; p < summaries.size(); ++p) {
        const Summary& s = summaries[p];
        std::printf("%-*s  %8.1f %8.1f %8.1f  %10.1f %9.1f\n", w, options.programs[p].label.c_str(),
                    s.medianMs, s.minMs, s.maxMs, s.rssMib, s.hwmMib);
    }
    if (summaries.size() > 1) {
        const char* first = options.programs.front().label.c_str();
        const char* last = options.programs.back().label.c_str();
        // Example: medians of 300 ms and 150 ms print 2.00x.
        std::printf("\nStart-up %s / %s (medians): %.2fx\n", first, last,
                    summaries.front().medianMs / summaries.back().medianMs);
        // Rounded first, so that a tie reads +0.0 and not -0.0.
        double difference =
            std::round((summaries.front().rssMib - summaries.back().rssMib) * 10) / 10 + 0.0;
        std::printf("Idle memory %s - %s (median RSS): %+.1f MiB\n", first, last, difference);
    }
    std::printf("\nRSS is the resident memory (VmRSS) after settling, peak the most it "
                "held (VmHWM); shared libraries count in both.\n");
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto error = parseArguments(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "startup_probe: %s\n\n", error.c_str());
        usage(stderr);
        return kUsageError;
    }
    // The handlers go in before any child is started. An interrupted probe then takes the
    // program's process group down with it.
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, onFatalSignal);

    XDisplay display;
    if (auto error = display.open(); !error.empty()) {
        std::fprintf(stderr, "startup_probe: %s\n", error.c_str());
        return kUsageError;
    }

    // Each round launches every program once in the order given. The first warmups rounds are run
    // but not counted.
    int total = options.warmups + options.runs;
    for (int round = 0; round < total; ++round) {
        bool warmup = round < options.warmups;
        std::string line = warmup ? "warm-up"
                                  : "run " + std::to_string(round - options.warmups + 1) + "/" +
                                        std::to_string(options.runs);
        for (auto& program : options.programs) {
            Sample sample;
            if (auto error = measureOnce(display, program, options, sample); !error.empty()) {
                std::fprintf(stderr, "\nstartup_probe: %s (%s): %s\n", program.label.c_str(),
                             line.c_str(), error.c_str());
                // The first failed run ends the whole probe with status 1. No report is printed.
                return 1;
            }
            if (!warmup) program.samples.push_back(sample);
            // The progress line shows every launch, warm-ups included. It is printed to stderr
            // once the round is over.
            line += "  " + program.label + " " + number(sample.startupMs, 1) + " ms " +
                    number(sample.rssKib / 1024.0, 1) + " MiB";
        }
        std::fprintf(stderr, "%s\n", line.c_str());
    }

    std::vector<Summary> summaries;
    for (const auto& program : options.programs)
        summaries.push_back(summarize(program));
    printReport(options, summaries);
    // The report is always printed first. A JSON file that cannot be written only changes the exit
    // status to 1.
    if (!options.jsonPath.empty() && !writeJson(options, summaries)) {
        std::fprintf(stderr, "startup_probe: cannot write %s\n", options.jsonPath.c_str());
        return 1;
    }
    return 0;
}
