/*
 * Keeps the test daemon's state as files in one folder, so that separate processes can share it
 * without talking to each other. Paths start from stateDirectory(), which reads the environment at
 * each call. Missing or malformed JSON reads as an empty object, which leaves callers with their
 * defaults. The install record is replaced by a rename, while the journal only grows.
 */
#include "testing/fake_daemon/fake_daemon_state.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fake_daemon {

namespace fs = std::filesystem;

fs::path stateDirectory()
{
    const char *value = std::getenv(kStateVariable);
    if (value == nullptr || *value == '\0')
        throw std::runtime_error(std::string(kStateVariable) + " is not set");
    return fs::path(value);
}

nlohmann::json readJsonFile(const fs::path &path)
{
    std::ifstream in(path);
    if (!in)
        return nlohmann::json::object();
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception &) {
        return nlohmann::json::object();
    }
}

void writeFileAtomically(const fs::path &path, const std::string &content)
{
    // The pid in the name keeps two writing processes off each other's temporary file. It lies
    // beside the target because a rename replaces a file atomically only within one filesystem.
    const fs::path temporary = path.string() + ".tmp" + std::to_string(getpid());
    {
        // The block ends the stream's life before the rename, so buffered content is flushed
        // before the file gets its final name.
        std::ofstream out(temporary, std::ios::trunc);
        out << content;
    }
    fs::rename(temporary, path);
}

nlohmann::json knobs()
{
    return readJsonFile(stateDirectory() / "knobs.json");
}

namespace {

bool lists(const nlohmann::json &knobs, const char *name, const std::string &method)
{
    const auto it = knobs.find(name);
    if (it == knobs.end() || !it->is_array())
        return false;
    for (const auto &name : *it) {
        if (name.is_string() && name.get<std::string>() == method)
            return true;
    }
    return false;
}

} // namespace

bool hangs(const nlohmann::json &knobs, const std::string &method)
{
    return lists(knobs, "hang", method);
}

bool holds(const nlohmann::json &knobs, const std::string &method)
{
    return lists(knobs, "hold", method);
}

void journal(nlohmann::json entry)
{
    entry["pid"] = getpid();
    const std::string line = entry.dump() + "\n";
    // One write of a whole line with O_APPEND keeps lines of concurrent writers apart.
    const int fd
        = ::open((stateDirectory() / "journal.jsonl").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

fs::path ownProgram()
{
    return fs::read_symlink("/proc/self/exe");
}

std::optional<InstalledService> installedService()
{
    const auto path = stateDirectory() / "installed.json";
    // Checked first because readJsonFile() turns a missing file into an empty object. A malformed
    // record therefore still counts as installed, with empty strings and zeros.
    if (!fs::exists(path))
        return std::nullopt;
    const nlohmann::json record = readJsonFile(path);
    return InstalledService{
        .listen = record.value("listen", std::string()),
        .program = record.value("program", std::string()),
        .size = record.value("size", 0LL),
        .modificationTime = record.value("mtime", 0LL),
    };
}

void recordInstall(const InstalledService &service)
{
    const nlohmann::json record = {
        {"listen", service.listen},
        {"program", service.program},
        {"size", service.size},
        {"mtime", service.modificationTime},
    };
    writeFileAtomically(stateDirectory() / "installed.json", record.dump());
}

bool processAlive(pid_t pid)
{
    // Signal 0 delivers nothing and only tests the pid. Zero and negative values are refused first
    // because kill() would address process groups.
    if (pid <= 0 || ::kill(pid, 0) != 0)
        return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name stands in parentheses and may contain some itself, so only the last one
    // ends it. In "42 (a) b) Z 1" that is index 8, and the state letter is at index 10.
    const auto close = content.rfind(')');
    if (close == std::string::npos || close + 2 >= content.size())
        return true;
    return content[close + 2] != 'Z';
}

std::optional<pid_t> runningServicePid()
{
    std::ifstream in(stateDirectory() / "service.pid");
    pid_t pid = 0;
    if (!(in >> pid) || !processAlive(pid))
        return std::nullopt;
    return pid;
}

std::pair<long long, long long> fingerprintOf(const fs::path &file)
{
    struct stat info { };
    if (::stat(file.c_str(), &info) != 0)
        return {0, 0};
    return {static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec)};
}

} // namespace fake_daemon
