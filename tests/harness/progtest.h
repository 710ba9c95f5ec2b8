// Running the suite's programs in tests: a scratch directory with fixture
// files, arguments, standard input and settings in; standard output, standard
// error, exit status and every file of the directory out.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace progtest {

using Files = std::map<std::string, std::string>;

enum class Terminal {
    none,     // no controlling terminal: "con" cannot be opened
    ctty,     // a pseudo-terminal is the controlling terminal ("con"); the
              // standard streams are files as usual
    all,      // standard input, output and error are the pseudo-terminal too
    err,      // as ctty, and standard error is the pseudo-terminal too
};

struct Run {
    std::string program;                  // name in the build's bin directory, or a path
    std::vector<std::string> args;        // argv[1]...
    std::string input;                    // standard input
    Files files;                          // fixture files written into the scratch directory
    std::map<std::string, std::string> env;  // settings added to the environment, which
                                          // otherwise holds no LANG, LC_* nor MACHINE_*
    Terminal terminal = Terminal::none;
    std::string typed;                    // what is typed at the terminal
    // The terminal's answers: each time the program sends it the first
    // string, the second comes back as if typed.
    std::vector<std::pair<std::string, std::string>> answers;
    std::string type_after;               // typed only once the terminal shows this ("": at once)
    int rows = 0, cols = 0;               // the terminal's size (0: none said)
    long fsize_limit = -1;                // RLIMIT_FSIZE in bytes (SIGXFSZ ignored)
    std::function<void(const std::string &dir)> prepare;  // last set-up in the directory
    int timeout_seconds = 30;             // a run still going then is killed, and the
                                          // test fails with a timeout
};

struct Result {
    std::string out;     // standard output (with Terminal::all: the terminal's output)
    std::string err;     // standard error
    std::string tty;     // what reached the terminal (Terminal::ctty and all)
    int status = -1;     // exit status; 128 + signal number when killed by a signal;
                         // -1 when timed out
    bool timed_out = false;  // still running at timeout_seconds, and killed
    Files files;         // every regular file of the scratch directory afterwards
};

Result run(const Run &r);

// A scratch directory for tests that make files themselves, removed at the
// end of its scope.
struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    // Writes name with exactly the bytes of data; returns its path.
    std::string put(const std::string &name, const std::string &data);
    // The bytes of name ("" when it does not exist).
    std::string get(const std::string &name) const;
};

// Path of a built program.
std::string bin(std::string_view name);

// The text as a DOS text stream writes it: every LF as CR LF.
std::string crlf(std::string_view s);

// The bytes of a string in hexadecimal, for readable failure messages.
std::string hex(std::string_view s);

}  // namespace progtest
