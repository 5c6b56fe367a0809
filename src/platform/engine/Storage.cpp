// Player files on POSIX calls. The desktop, the phones and the browser's in-memory file system all
// offer open/fsync/rename, which is what an atomic replace needs.
#include "platform/Storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/AppServices.h"
#include "platform/engine/StorageHooks.h"

namespace platform {

namespace {

struct StorageState {
    std::string dataDirectory;
    bool dataDirectorySet = false;
    std::function<void()> flushHook;
};

StorageState& State() {
    static StorageState state;
    return state;
}

std::string ErrorText() { return std::strerror(errno); }

std::string ParentFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// mkdir -p: every missing folder along the way, tolerating ones that already exist.
bool MakeFolders(const std::string& dir) {
    for (std::size_t i = 1; i <= dir.size(); ++i) {
        if (i < dir.size() && dir[i] != '/') continue;
        const std::string prefix = dir.substr(0, i);
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes and flushes the temporary file; on failure the reason is in errno and the caller cleans up.
bool WriteTemporary(const std::string& temp, const std::string& bytes, std::string& step) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        step = "create";
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) step = "write";
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        step = "flush";
    }
    const int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        step = "close";
    } else {
        errno = savedErrno;
    }
    return ok;
}

// The rename lives in the folder's entry table, so the folder must reach the disk too. Some file
// systems cannot flush a folder (EINVAL); the rename has then still happened.
void FlushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0 && errno != EINVAL) Log("Could not flush folder " + folder + ": " + ErrorText());
    ::close(fd);
}

}  // namespace

const std::string& Storage::DataDirectory() {
    StorageState& s = State();
    if (!s.dataDirectorySet) {
        s.dataDirectorySet = true;
        s.dataDirectory = ".";
        Log("No data folder set: using the current folder");
    }
    return s.dataDirectory;
}

void Storage::DataDirectory(const std::string& dir) {
    StorageState& s = State();
    s.dataDirectorySet = true;
    s.dataDirectory = dir.empty() ? "." : dir;
    if (!MakeFolders(s.dataDirectory)) Log("Could not create data folder " + s.dataDirectory + ": " + ErrorText());
}

bool Storage::Exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

std::optional<std::string> Storage::ReadFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool Storage::WriteFileAtomic(const std::string& path, const std::string& bytes) {
    // The temporary sits beside the target so the rename never crosses a file system, and carries the
    // process id so two running copies of the game never write into each other's temporary.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    std::string step;
    if (!WriteTemporary(temp, bytes, step)) {
        Log("Could not save " + path + " (" + step + " " + temp + "): " + ErrorText());
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Log("Could not save " + path + " (rename): " + ErrorText());
        ::unlink(temp.c_str());
        return false;
    }
    FlushFolder(ParentFolder(path));
    return true;
}

std::string Storage::MoveAside(const std::string& path, const std::string& tag) {
    if (!Exists(path)) {
        Log("Cannot move aside " + path + ": no such file");
        return "";
    }
    // A bound, so a folder full of old copies ends in a log line rather than a hang.
    const int MAX_COPIES = 10000;
    for (int n = 1; n <= MAX_COPIES; ++n) {
        const std::string candidate = path + "." + tag + "-" + std::to_string(n);
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), candidate.c_str()) != 0) {
            Log("Could not move " + path + " aside to " + candidate + ": " + ErrorText());
            return "";
        }
        FlushFolder(ParentFolder(path));
        return candidate;
    }
    Log("Could not move " + path + " aside: every name up to " + tag + "-" + std::to_string(MAX_COPIES) + " is taken");
    return "";
}

bool Storage::Remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Log("Could not remove " + path + ": " + ErrorText());
    return false;
}

void Storage::Flush() {
    const std::function<void()>& hook = State().flushHook;
    if (hook) hook();
}


int Storage::RemoveLeftoverTemporaries(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.rfind(prefix, 0) != 0) continue;
        if (::unlink((folder + "/" + name).c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    if (removed) Log("Removed " + std::to_string(removed) + " unfinished save(s) beside " + path);
    return removed;
}

}  // namespace platform

namespace platform::engine {

void SetStorageFlushHook(std::function<void()> hook) { State().flushHook = std::move(hook); }

}  // namespace platform::engine
