// Player files on POSIX calls. The desktop, the phones and the browser's in-memory file system all
// offer open/fsync/rename, which is what an atomic replace needs.
#include "platform/Storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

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

WriteFailure FailureOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return WriteFailure::StorageFull;
        case EACCES:
        case EPERM:
        case EROFS: return WriteFailure::NoPermission;
        default: return WriteFailure::Other;
    }
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "an unknown kind of file";
}

std::string ParentFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// mkdir -p: every missing folder along the way, tolerating ones that already exist. The folders made
// here are the player's alone, as the platform's own per-user folder is.
bool MakeFolders(const std::string& dir) {
    for (std::size_t i = 1; i <= dir.size(); ++i) {
        if (i < dir.size() && dir[i] != '/') continue;
        const std::string prefix = dir.substr(0, i);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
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

const char* const TEMPORARY_MARK = ".tmp-";
// Names tried before a save gives up: another name is taken only when something already sits there.
const int TEMPORARY_NAME_TRIES = 16;

// Creates a temporary beside path under a name nobody else uses: the process id tells running copies of
// the game apart, a count tells this copy's saves apart. The file is made new (O_EXCL), so whatever
// already sits under a name, a file or a link planted there, is never opened, followed or truncated;
// the next name is tried instead. Returns the descriptor, or -1 with errno set.
int CreateTemporary(const std::string& path, std::string& temp) {
    static unsigned long count = 0;
    for (int attempt = 0; attempt < TEMPORARY_NAME_TRIES; ++attempt) {
        temp = path + TEMPORARY_MARK + std::to_string(::getpid()) + "-" + std::to_string(count++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Creates, writes and flushes the temporary file, naming it in temp. On failure the reason is in errno;
// the caller removes the temporary unless the failure was in creating it (temp then names a file that
// was there already, or is empty).
bool WriteTemporary(const std::string& path, const std::string& bytes, std::string& temp, std::string& step) {
    const int fd = CreateTemporary(path, temp);
    if (fd < 0) {
        step = "create";
        if (errno != EEXIST) temp.clear();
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

std::string Storage::NonRegularKind(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
    return KindOf(st.st_mode);
}

std::optional<std::string> Storage::ReadFile(const std::string& path) {
    // Not blocking: opening a named pipe would otherwise wait for a writer for ever. The check below
    // then refuses it, and a regular file reads as ever (the flag means nothing to one).
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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

bool Storage::WriteFileAtomic(const std::string& path, const std::string& bytes, WriteFailure* failure) {
    // The temporary sits beside the target so the rename never crosses a file system.
    std::string temp, step;
    const bool written = WriteTemporary(path, bytes, temp, step);
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        if (written) step = "rename";
        Log("Could not save " + path + " (" + step + (temp.empty() ? "" : " " + temp) + "): " + std::strerror(error));
        // After a failed create, temp names a file that was there before us: not ours to remove.
        if (step != "create" && !temp.empty()) ::unlink(temp.c_str());
        if (failure) *failure = FailureOf(error);
        return false;
    }
    FlushFolder(ParentFolder(path));
    if (failure) *failure = WriteFailure::None;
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
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + TEMPORARY_MARK;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    // A save takes milliseconds, so a temporary this old was left by one that never finished; a younger
    // one may be another running copy's save under way.
    const std::time_t before = std::time(nullptr) - LEFTOVER_AGE_SECONDS;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string file = folder + "/" + name;
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime >= before) continue;
        if (::unlink(file.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    if (removed) Log("Removed " + std::to_string(removed) + " unfinished save(s) beside " + path);
    return removed;
}

}  // namespace platform

namespace platform::engine {

void SetStorageFlushHook(std::function<void()> hook) { State().flushHook = std::move(hook); }

}  // namespace platform::engine
