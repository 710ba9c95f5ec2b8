/*
 * Runs a built program as a child process in a fresh scratch directory and collects everything it
 * leaves behind. Fixtures, standard input, arguments and environment are all prepared before the
 * fork, so the child has only descriptors, limits and the exec left to do. The parent then feeds
 * and drains the pseudo-terminal, if there is one, while it polls for the child's end or the
 * deadline. The output and the directory's files are read back only after the child has been
 * reaped, and the scratch tree is removed last.
 */
#include "progtest.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#ifndef PROGTEST_BIN_DIR
#error "PROGTEST_BIN_DIR must name the build's bin directory"
#endif

extern char **environ;

namespace fs = std::filesystem;

namespace progtest {

namespace {

// A file that cannot be opened yields an empty string and no error, so callers cannot tell it from
// an empty file.
std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void spill(const std::string &path, const std::string &data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// The monotonic clock keeps a change of the system time from moving a deadline.
double now()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

}  // namespace

TempDir::TempDir()
{
    char t[] = "/tmp/progtest.XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the template has to be a writable array.
    if (!mkdtemp(t))
        throw std::runtime_error("mkdtemp failed");
    path = t;
}

TempDir::~TempDir()
{
    // With an error code remove_all reports failure there instead of throwing out of a destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
}

std::string TempDir::put(const std::string &name, const std::string &data)
{
    std::string p = path + "/" + name;
    spill(p, data);
    return p;
}

std::string TempDir::get(const std::string &name) const
{
    return slurp(path + "/" + name);
}

std::string bin(std::string_view name)
{
    if (name.find('/') != std::string_view::npos)
        return std::string(name);
    return std::string(PROGTEST_BIN_DIR) + "/" + std::string(name);
}

std::string crlf(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + s.size() / 16);
    for (char c : s) {
        // A CR already in the text is not looked at: CR LF becomes CR CR LF.
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string hex(std::string_view s)
{
    std::string out;
    char b[4];
    // The unsigned type keeps 88h from being sign-extended and printed as FFFFFF88. Two digits, a
    // space and the NUL fill b exactly.
    for (unsigned char c : s) {
        snprintf(b, sizeof b, "%02X ", c);
        out += b;
    }
    return out;
}

Result run(const Run &r)
{
    char tmpl[] = "/tmp/progtest.XXXXXX";
    if (!mkdtemp(tmpl))
        throw std::runtime_error("mkdtemp failed");
    std::string top = tmpl;
    // The program works one level below top, so the stream files kept beside this directory never
    // appear among the result's files.
    std::string dir = top + "/work";
    fs::create_directory(dir);
    for (const auto &[name, data] : r.files) {
        fs::path p = fs::path(dir) / name;
        fs::create_directories(p.parent_path());
        spill(p.string(), data);
    }
    if (r.prepare)
        r.prepare(dir);
    std::string in_path = top + "/stdin", out_path = top + "/stdout", err_path = top + "/stderr";
    spill(in_path, r.input);

    std::vector<std::string> argv_s{bin(r.program)};
    argv_s.insert(argv_s.end(), r.args.begin(), r.args.end());
    std::vector<char *> argv;
    // Pointers are taken only once argv_s is complete; a later insertion could move the strings
    // and leave them dangling.
    for (auto &a : argv_s)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // The locale and the machine's settings of whoever runs the tests do not
    // reach the programs: a test sets what it needs.
    std::map<std::string, std::string> envmap;
    for (char **e = environ; *e; e++) {
        const char *eq = strchr(*e, '=');
        if (!eq)
            continue;
        std::string name(*e, static_cast<size_t>(eq - *e));
        if (name == "LANG" || name == "LANGUAGE" || name.rfind("LC_", 0) == 0 ||
            name.rfind("MACHINE_", 0) == 0)
            continue;
        envmap[name] = eq + 1;
    }
    // The test's own settings go in after the filtering, so a test can still set LANG or a
    // MACHINE_ variable, and they override inherited values.
    for (const auto &[k, v] : r.env)
        envmap[k] = v;
    std::vector<std::string> env_s;
    for (const auto &[k, v] : envmap)
        env_s.push_back(k + "=" + v);
    std::vector<char *> envp;
    for (auto &e : env_s)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int master = -1, slave = -1;
    if (r.terminal != Terminal::none) {
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) < 0)
            throw std::runtime_error("openpty failed");
        termios t;
        tcgetattr(slave, &t);
        // Without echo, typed text does not show up in the captured output; without output
        // processing, LF is not turned into CR LF on its way to the master.
        t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
        t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        tcsetattr(slave, TCSANOW, &t);
    }

    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (chdir(dir.c_str()) < 0)
            _exit(126);
        if (r.terminal != Terminal::none) {
            // Only a session leader without a controlling terminal can acquire one, so setsid must
            // precede TIOCSCTTY.
            setsid();
            ioctl(slave, TIOCSCTTY, 0);
            close(master);
        } else {
            setsid();  // no controlling terminal, as in CI
        }
        int in = open(in_path.c_str(), O_RDONLY);
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (r.terminal == Terminal::all)
            in = out = err = slave;
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // The standard streams are already duplicated to 0, 1 and 2, so the originals and other
        // inherited descriptors below 1024 can go.
        for (int fd = 3; fd < 1024; fd++)
            close(fd);
        if (r.fsize_limit >= 0) {
            // An ignored signal stays ignored across exec, so a write past the limit fails with
            // EFBIG instead of killing the program.
            signal(SIGXFSZ, SIG_IGN);
            rlimit lim{static_cast<rlim_t>(r.fsize_limit), static_cast<rlim_t>(r.fsize_limit)};
            setrlimit(RLIMIT_FSIZE, &lim);
        }
        // There is no PATH search, and a relative program path is resolved from the scratch
        // directory because chdir has already happened. Status 127 means the exec failed, 126 that
        // the chdir did.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }

    Result res;
    if (slave >= 0)
        close(slave);
    size_t typed_off = 0;
    int wstatus = 0;
    bool done = false;
    double deadline = now() + r.timeout_seconds;
    // The read loops below run until read has nothing more to give; on a blocking master they
    // would hang while the child is silent.
    if (master >= 0)
        fcntl(master, F_SETFL, O_NONBLOCK);
    while (!done) {
        if (master >= 0) {
            // POLLOUT is requested only while typed text remains. A terminal ready for writing
            // would otherwise end each poll at once and turn the loop into a busy wait.
            pollfd p{master, static_cast<short>(POLLIN | (typed_off < r.typed.size() ? POLLOUT : 0)), 0};
            poll(&p, 1, 20);
            if (p.revents & POLLOUT) {
                ssize_t w = write(master, r.typed.data() + typed_off, r.typed.size() - typed_off);
                // A write may take only part of the text; the offset makes the next round go on
                // from there.
                if (w > 0)
                    typed_off += static_cast<size_t>(w);
            }
            char buf[4096];
            ssize_t n;
            while ((n = read(master, buf, sizeof buf)) > 0)
                res.tty.append(buf, static_cast<size_t>(n));
        } else {
            usleep(2000);
        }
        pid_t w = waitpid(pid, &wstatus, WNOHANG);
        if (w == pid)
            done = true;
        else if (now() > deadline) {
            kill(pid, SIGKILL);
            // The killed child is still waited for, which reaps it and fills wstatus: SIGKILL is
            // 9, so a timeout is reported as status 137.
            waitpid(pid, &wstatus, 0);
            done = true;
        }
    }
    if (master >= 0) {
        // Output written between the last read and the child's exit is still buffered in the
        // terminal, so it is drained once more before closing.
        char buf[4096];
        ssize_t n;
        while ((n = read(master, buf, sizeof buf)) > 0)
            res.tty.append(buf, static_cast<size_t>(n));
        close(master);
    }
    if (WIFEXITED(wstatus))
        res.status = WEXITSTATUS(wstatus);
    else if (WIFSIGNALED(wstatus))
        res.status = 128 + WTERMSIG(wstatus);
    res.out = r.terminal == Terminal::all ? res.tty : slurp(out_path);
    res.err = r.terminal == Terminal::all ? std::string() : slurp(err_path);
    for (const auto &e : fs::recursive_directory_iterator(dir)) {
        // Keys are relative to the work directory, such as "sub/a.txt" for a file in a
        // subdirectory.
        if (e.is_regular_file())
            res.files[fs::relative(e.path(), dir).string()] = slurp(e.path().string());
    }
    std::error_code ec;
    // The directory may have been made read-only during the test, which would stop its entries
    // from being deleted, so the owner's rights are restored first.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(top, ec);
    return res;
}

}  // namespace progtest
