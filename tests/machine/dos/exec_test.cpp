// The machine's program execution as a module: what dos_exec returns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "exec.h"

namespace fs = std::filesystem;

namespace {

// Changes the working directory of the whole process, so the relative names in the tests and in
// the scripts they run all land in one fresh directory.
struct InTempDir {
    std::string path, back;
    InTempDir()
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array.
        char t[] = "/tmp/exectest.XXXXXX";
        path = mkdtemp(t);
        back = fs::current_path();
        fs::current_path(path);
    }
    ~InTempDir()
    {
        // Step out first, so the process is not left in a removed directory.
        fs::current_path(back);
        fs::remove_all(path);
    }
    void script(const std::string &name, const std::string &body)
    {
        // The unnamed stream closes at the end of this statement, so the script is complete before
        // it can be run.
        std::ofstream(name) << "#!/bin/sh\n" << body;
        fs::permissions(name, fs::perms::owner_all);
    }
    std::string get(const std::string &name)
    {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace

TEST(DosExec, ArgumentsEnvironmentAndStatus)
{
    InTempDir d;
    // "$@" leaves out argv[0], so "child" is not printed, and its quotes keep "two words" as one
    // argument.
    d.script("child.exe", "printf '%s|' \"$@\" > out\nprintf '%s' \"$A\" >> out\nexit 3\n");
    const char *argv[] = {"child", "one", "two words", nullptr};
    const char *envp[] = {"A=given", nullptr};
    EXPECT_EQ(dos_exec("child", argv, envp), 3);
    EXPECT_EQ(d.get("out"), "one|two words|given");
}

TEST(DosExec, NotStarted)
{
    InTempDir d;
    const char *argv[] = {"x", nullptr};
    const char *envp[] = {nullptr};
    EXPECT_EQ(dos_exec("missing", argv, envp), -1);
    std::ofstream("plain.com") << "not a program\n";
    EXPECT_EQ(dos_exec("plain", argv, envp), -1);  // the first that exists is the one tried
    d.script("named.txt", "exit 5\n");
    EXPECT_EQ(dos_exec("named.txt", argv, envp), 5);  // an extension given is taken as it is
    // Only named.txt exists here, and a bare name does not find it.
    EXPECT_EQ(dos_exec("named", argv, envp), -1);
}
