#include "exec.h"

#include "dos/handoff.h"
#include "host/terminal.h"
#include "dos/dosfile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Env = std::vector<std::string>;

// The file a name denotes as found on disk (letter case ignored), if it is a
// regular file.
bool find_file(const std::string &name, std::string &found)
{
    char path[4096];
    struct stat st;
    if (!dos_resolve(name.c_str(), path, sizeof path) || stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    found = path;
    return true;
}

bool has_extension(const char *name)
{
    const char *slash = strrchr(name, '/');
    return strchr(slash ? slash + 1 : name, '.') != nullptr;
}

bool is_batch(const std::string &path)
{
    return path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".bat") == 0;
}

// The program name denotes in dir ("" for the name as it stands).
bool find_program(const std::string &dir, const char *name, std::string &found)
{
    std::string base = dir.empty() ? std::string(name) : dir + "/" + name;
    if (has_extension(name))
        return find_file(base, found);
    for (const char *ext : {".com", ".exe", ".bat", ""})
        if (find_file(base + ext, found))
            return true;
    return false;
}

int wait_for(pid_t pid)
{
    int ws;
    while (waitpid(pid, &ws, 0) < 0)
        if (errno != EINTR)
            return -1;
    // The child drew on the screen too.
    handoff_take_back();
    if (WIFSIGNALED(ws))
        return 128 + WTERMSIG(ws);
    return WEXITSTATUS(ws);
}

// Starts path with exactly argv and envp and waits; -1 when it cannot be
// run. A program of the machine (screen) gets the screen, named in its
// environment besides envp; another program gets nothing more.
int spawn_wait(const char *path, const std::vector<const char *> &argv, const std::vector<const char *> &envp,
               bool screen = false)
{
    fflush(nullptr);
    std::vector<const char *> env = envp;
    const char *entry = screen ? handoff_give() : "";
    if (*entry)
        env.insert(env.end() - 1, entry);
    else
        term_render(true);
    pid_t pid;
    if (posix_spawn(&pid, path, nullptr, nullptr, const_cast<char *const *>(argv.data()),
                    const_cast<char *const *>(env.data())) != 0)
        return -1;
    return wait_for(pid);
}

// A NULL-terminated list as a vector that ends in NULL.
std::vector<const char *> list(const char *const v[])
{
    std::vector<const char *> p;
    for (const char *const *e = v; *e; e++)
        p.push_back(*e);
    p.push_back(nullptr);
    return p;
}

std::vector<const char *> pointers(const Env &env)
{
    std::vector<const char *> p;
    for (const std::string &e : env)
        p.push_back(e.c_str());
    p.push_back(nullptr);
    return p;
}

Env copy_env(const char *const envp[])
{
    Env env;
    for (const char *const *e = envp; *e; e++)
        env.push_back(*e);
    return env;
}

// The directories of a PATH value.
std::vector<std::string> path_dirs(const char *p)
{
    std::vector<std::string> dirs;
    while (p && *p) {
        const char *colon = strchr(p, ':');
        size_t n = colon ? static_cast<size_t>(colon - p) : strlen(p);
        dirs.push_back(n ? std::string(p, n) : std::string("."));
        p = colon ? colon + 1 : p + n;
    }
    return dirs;
}

// ---- The machine's own command processor ----
//
// It stands in where no other can be run. It knows the commands this machine
// needs: set, echo, rem, and programs (found in the current directory, then
// along PATH, as name.com, name.exe, name.bat or the bare name); a batch file
// runs line by line. A leading @ is dropped; commands are never echoed.

int own_line(const std::string &line, Env &env);

std::vector<std::string> split_words(const std::string &line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            i++;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            i++;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

const char *env_value(const Env &env, const char *name)
{
    size_t n = strlen(name);
    for (const std::string &e : env)
        if (e.size() > n && e.compare(0, n, name) == 0 && e[n] == '=')
            return e.c_str() + n + 1;
    return nullptr;
}

int own_set(const std::string &arg, Env &env)
{
    if (arg.empty()) {
        for (const std::string &e : env) {
            fputs(e.c_str(), stdout);
            fputc('\n', stdout);
        }
        return fflush(stdout) == 0 ? 0 : 1;
    }
    size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) {
        fputs("Syntax error\n", stderr);
        return 1;
    }
    std::string name = arg.substr(0, eq + 1);
    for (auto it = env.begin(); it != env.end(); ++it)
        if (it->compare(0, name.size(), name) == 0) {
            env.erase(it);
            break;
        }
    if (eq + 1 < arg.size())
        env.push_back(arg);
    return 0;
}

int own_batch(const std::string &path, Env &env)
{
    FILE *f = dos_fopen(path.c_str(), "r");
    if (!f) {
        fputs("Batch file missing\n", stderr);
        return 1;
    }
    int status = 0;
    char *line = nullptr;
    size_t cap = 0;
    ssize_t n;
    while ((n = getline(&line, &cap, f)) >= 0) {
        std::string s(line, static_cast<size_t>(n));
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        status = own_line(s, env);
    }
    free(line);
    fclose(f);
    return status;
}

int own_program(const std::vector<std::string> &words, Env &env)
{
    const char *name = words[0].c_str();
    std::string found;
    bool ok = find_program("", name, found);
    if (!ok && !strchr(name, '/'))
        for (const std::string &dir : path_dirs(env_value(env, "PATH")))
            if ((ok = find_program(dir, name, found)))
                break;
    int status = -1;
    if (ok && is_batch(found)) {
        status = own_batch(found, env);
    } else if (ok) {
        std::vector<const char *> argv;
        for (const std::string &w : words)
            argv.push_back(w.c_str());
        argv.push_back(nullptr);
        status = spawn_wait(found.c_str(), argv, pointers(env));
    }
    if (status < 0) {
        fputs("Bad command or file name\n", stderr);
        return 1;
    }
    return status;
}

int own_line(const std::string &line, Env &env)
{
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos)
        return 0;
    if (line[i] == '@')
        i++;
    std::string cmd = line.substr(i);
    std::vector<std::string> words = split_words(cmd);
    if (words.empty())
        return 0;
    // The rest of the line after the command word and one blank.
    size_t at = cmd.find(words[0]) + words[0].size();
    std::string rest = at < cmd.size() ? cmd.substr(at + 1) : std::string();
    const char *w = words[0].c_str();
    if (strcasecmp(w, "rem") == 0)
        return 0;
    if (strcasecmp(w, "echo") == 0) {
        if (words.size() > 1 && !(words.size() == 2 && (strcasecmp(words[1].c_str(), "on") == 0 ||
                                                        strcasecmp(words[1].c_str(), "off") == 0))) {
            fputs(rest.c_str(), stdout);
            fputc('\n', stdout);
        }
        return fflush(stdout) == 0 ? 0 : 1;
    }
    if (strcasecmp(w, "set") == 0) {
        size_t a = rest.find_first_not_of(" \t");
        return own_set(a == std::string::npos ? std::string() : rest.substr(a), env);
    }
    return own_program(words, env);
}

// Runs the machine's own command processor as a child process with "/c" and
// the words of its command line, and waits for it.
int own_processor(const std::vector<const char *> &tail, const char *const envp[])
{
    fflush(nullptr);
    handoff_give();
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        std::string line;
        for (const char *w : tail) {
            if (!line.empty())
                line += ' ';
            line += w;
        }
        Env env = copy_env(envp);
        int status = own_line(line, env);
        fflush(nullptr);
        handoff_return();
        _exit(status & 0xFF);
    }
    return wait_for(pid);
}

// The command processor with "/c" and the words of tail: COMSPEC's program,
// command.com along PATH, or the machine's own. COMSPEC and PATH are read
// from the program's own environment, as the run time did; the processor
// gets envp.
int processor(const std::vector<const char *> &tail, const char *const envp[])
{
    std::vector<const char *> argv{nullptr, "/c"};
    argv.insert(argv.end(), tail.begin(), tail.end());
    argv.push_back(nullptr);
    std::vector<const char *> env = list(envp);

    const char *comspec = getenv("COMSPEC");
    std::string found;
    if (comspec && *comspec && find_file(comspec, found)) {
        argv[0] = comspec;
        int status = spawn_wait(found.c_str(), argv, env);
        if (status >= 0)
            return status;
    }
    for (const std::string &dir : path_dirs(getenv("PATH"))) {
        if (!find_file(dir + "/command.com", found))
            continue;
        argv[0] = found.c_str();
        int status = spawn_wait(found.c_str(), argv, env);
        if (status >= 0)
            return status;
    }
    return own_processor(tail, envp);
}

}  // namespace

int dos_exec(const char *name, const char *const argv[], const char *const envp[])
{
    std::string found;
    if (!find_program("", name, found))
        return -1;
    if (is_batch(found)) {
        std::vector<const char *> tail{found.c_str()};
        for (const char *const *a = argv[0] ? argv + 1 : argv; *a; a++)
            tail.push_back(*a);
        return processor(tail, envp);
    }
    return spawn_wait(found.c_str(), list(argv), list(envp), true);
}

int dos_system(const char *command)
{
    return processor({command}, environ);
}
