#include "progtest.h"

#include <gtest/gtest.h>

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

namespace {

// The scratch directory of a run: the program's working directory with the
// fixture files, and beside it its standard input, output and error.
struct Scratch {
    TempDir top;
    std::string dir = top.path + "/work";
    std::string in = top.path + "/stdin", out = top.path + "/stdout", err = top.path + "/stderr";

    explicit Scratch(const Run &r)
    {
        fs::create_directory(dir);
        for (const auto &[name, data] : r.files) {
            fs::path p = fs::path(dir) / name;
            fs::create_directories(p.parent_path());
            spill(p.string(), data);
        }
        if (r.prepare)
            r.prepare(dir);
        spill(in, r.input);
    }
    // A test may have taken the directory's permissions away.
    ~Scratch()
    {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    }
};

std::vector<std::string> arguments(const Run &r)
{
    std::vector<std::string> v{bin(r.program)};
    v.insert(v.end(), r.args.begin(), r.args.end());
    return v;
}

// The locale and the machine's settings of whoever runs the tests do not
// reach the programs: a test sets what it needs.
std::vector<std::string> environment(const Run &r)
{
    std::map<std::string, std::string> env;
    for (char **e = environ; *e; e++) {
        const char *eq = strchr(*e, '=');
        if (!eq)
            continue;
        std::string name(*e, static_cast<size_t>(eq - *e));
        if (name == "LANG" || name == "LANGUAGE" || name.rfind("LC_", 0) == 0 ||
            name.rfind("MACHINE_", 0) == 0)
            continue;
        env[name] = eq + 1;
    }
    for (const auto &[k, v] : r.env)
        env[k] = v;
    std::vector<std::string> v;
    for (const auto &[k, val] : env)
        v.push_back(k + "=" + val);
    return v;
}

std::vector<char *> c_strings(std::vector<std::string> &v)
{
    std::vector<char *> p;
    for (auto &s : v)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// A pseudo-terminal of rows x cols (0: no size said) that passes the bytes
// as they are: no echo, no output processing.
void open_terminal(int &master, int &slave, int rows, int cols)
{
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    if (openpty(&master, &slave, nullptr, nullptr, &ws) < 0)
        throw std::runtime_error("openpty failed");
    termios t;
    tcgetattr(slave, &t);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tcsetattr(slave, TCSANOW, &t);
}

// In the child: its directory, a session of its own (with the terminal as its
// controlling terminal, or none, as in CI), its standard handles and limits.
[[noreturn]] void start(const Run &r, const Scratch &s, int master, int slave, char *const argv[],
                        char *const envp[])
{
    if (chdir(s.dir.c_str()) < 0)
        _exit(126);
    setsid();
    if (r.terminal != Terminal::none) {
        ioctl(slave, TIOCSCTTY, 0);
        close(master);
    }
    int in = open(s.in.c_str(), O_RDONLY);
    int out = open(s.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(s.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (r.terminal == Terminal::all)
        in = out = err = slave;
    if (r.terminal == Terminal::err)
        err = slave;
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    for (int fd = 3; fd < 1024; fd++)
        close(fd);
    if (r.fsize_limit >= 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{static_cast<rlim_t>(r.fsize_limit), static_cast<rlim_t>(r.fsize_limit)};
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    execve(argv[0], argv, envp);
    _exit(127);
}

// A program started: its process, and the master side of its terminal.
struct Child {
    pid_t pid = -1;
    int master = -1;
};

Child spawn(const Run &r, const Scratch &s)
{
    std::vector<std::string> args = arguments(r), env = environment(r);
    std::vector<char *> argv = c_strings(args), envp = c_strings(env);
    int master = -1, slave = -1;
    if (r.terminal != Terminal::none)
        open_terminal(master, slave, r.rows, r.cols);
    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0)
        start(r, s, master, slave, argv.data(), envp.data());
    if (slave >= 0)
        close(slave);
    if (master >= 0)
        fcntl(master, F_SETFL, O_NONBLOCK);
    return Child{pid, master};
}

// What the program wrote to its terminal so far.
void drain(int master, std::string &tty)
{
    char buf[4096];
    ssize_t n;
    while ((n = read(master, buf, sizeof buf)) > 0)
        tty.append(buf, static_cast<size_t>(n));
}

// Answers each question that came out since the last look; answered[i] is
// how far the terminal's output was searched for question i.
void answer(const Run &r, const std::string &tty, std::vector<size_t> &answered, int master)
{
    for (size_t i = 0; i < r.answers.size(); i++) {
        const auto &[question, reply] = r.answers[i];
        size_t at;
        while ((at = tty.find(question, answered[i])) != std::string::npos) {
            answered[i] = at + question.size();
            for (size_t done = 0; done < reply.size();) {
                ssize_t w = write(master, reply.data() + done, reply.size() - done);
                if (w < 0 && errno == EAGAIN) {
                    usleep(1000);
                    continue;
                }
                if (w <= 0)
                    break;
                done += static_cast<size_t>(w);
            }
        }
    }
}

// The program's end as waitpid gives it, or its kill at the deadline.
struct End {
    int wstatus = 0;
    bool timed_out = false;
};

// Waits for the program, typing at its terminal what it takes and keeping what
// it shows. Past the deadline the program and what it started are killed.
End wait_for(const Run &r, const Child &c, std::string &tty)
{
    size_t typed = 0;
    std::vector<size_t> answered(r.answers.size(), 0);
    double deadline = now() + r.timeout_seconds;
    for (;;) {
        if (c.master >= 0) {
            bool shown = r.type_after.empty() || tty.find(r.type_after) != std::string::npos;
            bool more = typed < r.typed.size() && shown;
            pollfd p{c.master, static_cast<short>(POLLIN | (more ? POLLOUT : 0)), 0};
            poll(&p, 1, 20);
            if (p.revents & POLLOUT) {
                ssize_t w = write(c.master, r.typed.data() + typed, r.typed.size() - typed);
                if (w > 0)
                    typed += static_cast<size_t>(w);
            }
            drain(c.master, tty);
            answer(r, tty, answered, c.master);
        } else {
            usleep(2000);
        }
        End e;
        if (waitpid(c.pid, &e.wstatus, WNOHANG) == c.pid)
            return e;
        if (now() > deadline) {
            // The child leads a process group of its own from setsid on.
            if (kill(-c.pid, SIGKILL) < 0)
                kill(c.pid, SIGKILL);
            waitpid(c.pid, &e.wstatus, 0);
            e.timed_out = true;
            return e;
        }
    }
}

Result collect(const Run &r, const Scratch &s, const End &e, std::string tty)
{
    Result res;
    res.timed_out = e.timed_out;
    if (e.timed_out)
        res.status = -1;
    else if (WIFEXITED(e.wstatus))
        res.status = WEXITSTATUS(e.wstatus);
    else if (WIFSIGNALED(e.wstatus))
        res.status = 128 + WTERMSIG(e.wstatus);
    if (r.terminal == Terminal::all) {
        res.out = tty;
    } else {
        res.out = slurp(s.out);
        if (r.terminal != Terminal::err)
            res.err = slurp(s.err);
    }
    res.tty = std::move(tty);
    for (const auto &f : fs::recursive_directory_iterator(s.dir)) {
        if (f.is_regular_file())
            res.files[fs::relative(f.path(), s.dir).string()] = slurp(f.path().string());
    }
    return res;
}

std::string command_line(const Run &r)
{
    std::string s = r.program;
    for (const std::string &a : r.args)
        s += " " + a;
    return s;
}

}  // namespace

Result run(const Run &r)
{
    Scratch s(r);
    Child c = spawn(r, s);
    std::string tty;
    End e = wait_for(r, c, tty);
    if (c.master >= 0) {
        drain(c.master, tty);
        close(c.master);
    }
    Result res = collect(r, s, e, std::move(tty));
    if (res.timed_out)
        ADD_FAILURE() << command_line(r) << ": timed out, still running after " << r.timeout_seconds
                      << " s (killed)";
    return res;
}

}  // namespace progtest
